// The simulated store's sheet: a "Test store" card at the bottom of the screen over a dark
// cover, with the product, its price, and the buttons "btnBuy" and "btnCancel". Buy shows
// that the payment is being processed until the store closes the sheet.
#pragma once

#include <functional>

#include "platform/behaviour.h"
#include "platform/purchases/purchase_service.h"

namespace farmisle {

class Game;

class SimulatedStoreSheet : public Behaviour {
 public:
  struct Hooks {
    std::function<void()> buy;
    std::function<void()> cancel;
    std::function<void()> gone;  // the sheet went away (closed or torn down)
  };
  static constexpr int kSortingOrder = 1000;  // above dialogs and notices, like an ad

  static SimulatedStoreSheet* open(Game& game, const StoreProduct& product, Hooks hooks);

  // The sheet's answer to the buttons, and the store closing it.
  void buy();
  void cancel();
  void close();
  bool processing() const { return processing_; }

  void onDestroy() override;

 private:
  Hooks hooks_;
  bool processing_ = false;
  bool vietnamese_ = false;
  Node* status_ = nullptr;
  Node* buy_ = nullptr;
  Node* cancel_ = nullptr;
};

}  // namespace farmisle
