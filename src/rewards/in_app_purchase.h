// The currency packs: a popup of ten packs (five of gold, five of money) sold through the
// store service. A completed purchase is matched to its pack first; a match is credited at
// once (one saved write, with the transaction remembered so a purchase delivered again is
// never credited twice), confirmed to the store once that write is on disk, and shown on the
// success panel while an icon flies to the counter. A purchase that matches no pack grants
// nothing, shows nothing and stays unconfirmed. Failures and cancellations change nothing.
// The popup is refused during the tour, and a purchase delivered during it (one the store
// kept from an earlier run) waits for its end: quitting inside the tour starts the game
// afresh, and the purchase with it would go.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/purchases/purchase_service.h"
#include "rewards/currency_packs.h"

namespace farmisle {

class Game;

class In_App_Purchase : public Behaviour {
 public:
  // Builds the popup and its panels (node "In_App_Purchase") and the store the game's
  // PurchaseBackend makes; without a backend the game sells no packs and nothing is built.
  static In_App_Purchase* build(Game& game);

  // ---- panels
  Node* purchaseBG = nullptr;  // the dimmer
  Node* popup = nullptr;       // the ten buy buttons
  Node* success = nullptr;
  Node* rewardImg = nullptr;
  Node* rewardAmount = nullptr;
  std::string coin = "emoji:1FA99";
  std::string money = "emoji:1F4B5";

  // ---- the store product ids of the packs (settings)
  std::string money_purchase_500, money_purchase_1000, money_purchase_1500, money_purchase_2500, money_purchase_4000;
  std::string coin_purchase_100, coin_purchase_250, coin_purchase_500, coin_purchase_1000, coin_purchase_2500;

  // ---- operations
  void Open();
  void OnCloseButtonClick();
  // A buy button: asks the store for the pack of that field.
  void buy(const CurrencyPack& pack);
  void OnPurchaseComplete(const Purchase& product);
  void OnPurchaseFailed(const std::string& productId, const std::string& descripation);

  // The first pack, in the table's order, whose product id is `productId`; null when none.
  const CurrencyPack* match(const std::string& productId) const;
  const std::string& productId(const CurrencyPack& pack) const;
  PurchaseService* store() const { return store_.get(); }
  bool isOpen() const;

  void start() override;
  void update(double dt) override;

 private:
  void buildPopup();
  void buildSuccess();
  void bringToFront();
  void credit(const Purchase& product);
  std::unique_ptr<PurchaseService> store_;
  // Credited, each with the store's mark of the credit: confirmed once that is on disk.
  struct Unconfirmed {
    std::string transactionId;
    uint64_t mark;
  };
  std::vector<Unconfirmed> unconfirmed_;
  std::vector<Purchase> heldForTour_;
  std::string prices_[kCurrencyPacks.size()];
};

}  // namespace farmisle
