#include "platform/purchases/simulated_purchase_service.h"

#include "platform/game.h"
#include "platform/purchases/simulated_store_sheet.h"

namespace farmisle {

SimulatedPurchaseService::SimulatedPurchaseService(Game& game, std::shared_ptr<PurchaseLedger> ledger)
    : game_(game), ledger_(std::move(ledger)) {
  // What was paid for but never confirmed comes again, first thing.
  for (const Purchase& p : ledger_->pending()) events_.post([this, p] { completed(p); });
}

SimulatedPurchaseService::~SimulatedPurchaseService() { game_.scheduler().cancelOwner(this); }

void SimulatedPurchaseService::purchase(const StoreProduct& product) {
  if (state_->sheetOpen) return;
  state_->sheetOpen = true;
  std::weak_ptr<State> state = state_;
  SimulatedStoreSheet::Hooks hooks;
  // The sheet may outlive the store (both leave with the scene): it then does nothing.
  hooks.buy = [this, state, product] {
    if (state.lock())
      game_.scheduler().after(
          kCompleteSeconds, [this, product] { complete(product); }, this);
  };
  hooks.cancel = [this, state, product] {
    if (state.lock()) events_.post([this, product] { failed(product.id, "cancelled"); });
  };
  hooks.gone = [state] {
    if (auto s = state.lock()) s->sheetOpen = false;
  };
  SimulatedStoreSheet::open(game_, product, std::move(hooks));
}

// The payment went through (or was declined): the sheet closes and the answer is queued.
void SimulatedPurchaseService::complete(const StoreProduct& product) {
  if (Node* sheet = game_.scene().find("StoreSheet"))
    if (auto* s = sheet->get<SimulatedStoreSheet>()) s->close();
  if (product.id.starts_with("fail")) {
    events_.post([this, id = product.id] { failed(id, "payment declined"); });
    return;
  }
  Purchase p = ledger_->add(product.id);
  events_.post([this, p] { completed(p); });
}

void SimulatedPurchaseService::confirm(const std::string& transactionId) { ledger_->remove(transactionId); }

void SimulatedPurchaseService::poll() {
  ledger_->retry();
  events_.drain();
}

}  // namespace farmisle
