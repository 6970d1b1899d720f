// The store's record of purchases that completed but are not yet confirmed by the game. It
// outlives every game: kept in memory for tests, or in a file (rewritten whole through a
// temporary file and a rename, so a crash leaves the old or the new record, never half).
#pragma once

#include <string>
#include <vector>

#include "platform/purchases/purchase_service.h"

namespace farmisle {

class PurchaseLedger {
 public:
  // An empty path keeps the ledger in memory; otherwise it is read from the file (missing:
  // empty; unreadable: moved aside to PATH.unreadable and empty) and written back at every
  // change.
  explicit PurchaseLedger(std::string path = {});

  // Records a completed purchase of a product under a new transaction id.
  Purchase add(const std::string& productId);
  // Forgets a confirmed purchase; unknown ids are ignored.
  void remove(const std::string& transactionId);
  const std::vector<Purchase>& pending() const { return pending_; }
  // Why the file could not be read or written, or "".
  const std::string& error() const { return error_; }

 private:
  void load();
  void save();
  std::string path_;
  std::string prefix_;  // makes ids unique across ledgers and runs
  uint64_t next_ = 1;
  std::vector<Purchase> pending_;
  std::string error_;
};

}  // namespace farmisle
