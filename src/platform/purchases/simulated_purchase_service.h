// A store standing in for a phone's in-app purchase service. Buying a product shows the
// "Test store" sheet (SimulatedStoreSheet); Buy completes the purchase a moment later, except
// for product ids beginning with "fail", which fail; Cancel fails at once. A completed
// purchase goes into the ledger, which outlives the game, and stays there until the game
// confirms it; every purchase still there when the store is created is delivered again. As
// with a real store, results are queued and reach the game from poll(), on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/http/main_thread_queue.h"
#include "platform/purchases/purchase_ledger.h"
#include "platform/purchases/purchase_service.h"

namespace farmisle {

class Game;

class SimulatedPurchaseService final : public PurchaseService {
 public:
  static constexpr double kCompleteSeconds = 1.0;  // from Buy to the completed payment

  SimulatedPurchaseService(Game& game, std::shared_ptr<PurchaseLedger> ledger);
  ~SimulatedPurchaseService() override;
  SimulatedPurchaseService(const SimulatedPurchaseService&) = delete;
  SimulatedPurchaseService& operator=(const SimulatedPurchaseService&) = delete;

  // Ignored while a sheet is open.
  void purchase(const StoreProduct& product) override;
  void confirm(const std::string& transactionId) override;
  void poll() override;
  SaveStore::Problem problem() const override { return ledger_->problem(); }
  std::string problemDetail() const override { return ledger_->error(); }

  bool sheetOpen() const { return state_->sheetOpen; }
  const PurchaseLedger& ledger() const { return *ledger_; }

 private:
  struct State {
    bool sheetOpen = false;
  };
  void complete(const StoreProduct& product);
  Game& game_;
  std::shared_ptr<PurchaseLedger> ledger_;
  MainThreadQueue events_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace farmisle
