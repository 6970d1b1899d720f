// The store the game sells consumable packs through, as the game sees it: ask for a product,
// hear that a purchase completed (with its transaction id) or failed, and confirm a completed
// purchase once it is credited. Until it is confirmed a purchase stays in the store's ledger
// and is delivered again at the next start, as real stores do, so a purchase is never lost
// between the payment and the credit. Every callback runs on the main thread, from poll(),
// which the owner calls once a frame.
//
//   keep(store.onCompleted([this](const Purchase& p) { credit(p); store.confirm(p.transactionId); }));
//   store.purchase({"farmisle.coin_100", "100 Gold", "$0.99"});
#pragma once

#include <functional>
#include <string>

#include "platform/signal.h"
#include "platform/store/save_store.h"

namespace farmisle {

// A product as the store sheet shows it.
struct StoreProduct {
  std::string id;
  std::string title;
  std::string price;
};

// A completed purchase.
struct Purchase {
  std::string transactionId;  // unique per purchase; the same when delivered again
  std::string productId;
};

class PurchaseService {
 public:
  using Completed = std::function<void(const Purchase&)>;
  using Failed = std::function<void(const std::string& productId, const std::string& reason)>;

  virtual ~PurchaseService() = default;

  Connection onCompleted(Completed fn) { return completed_.connect(std::move(fn)); }
  // A failed payment or a cancelled sheet: nothing was bought.
  Connection onFailed(Failed fn) { return failed_.connect(std::move(fn)); }

  // Starts buying one product; the answer comes through the callbacks above.
  virtual void purchase(const StoreProduct& product) = 0;
  // The game has credited the purchase: the store forgets it and never delivers it again.
  virtual void confirm(const std::string& transactionId) = 0;
  // Delivers what arrived since the last poll.
  virtual void poll() = 0;
  // Why the store's own record of purchases cannot be written (told like the save's own
  // trouble), and the reason in full.
  virtual SaveStore::Problem problem() const { return SaveStore::Problem::none; }
  virtual std::string problemDetail() const { return {}; }

 protected:
  void completed(const Purchase& p) { completed_.emit(p); }
  void failed(const std::string& productId, const std::string& reason) { failed_.emit(productId, reason); }

 private:
  Signal<const Purchase&> completed_;
  Signal<const std::string&, const std::string&> failed_;
};

}  // namespace farmisle
