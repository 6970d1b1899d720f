// The store's record of purchases that completed but are not yet confirmed by the game. It
// outlives every game: kept in memory for tests, or in a file. The file is a log, one JSON
// object a line ({"next": n}, {"add": id, "product": p, "n": k}, {"done": id}), so a purchase
// or a confirmation costs one appended line however many are waiting; it is rewritten whole
// (through a temporary file and a rename, so a crash leaves the old or the new one) when it is
// opened and after a line could not be written.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/purchases/purchase_service.h"
#include "platform/store/save_store.h"

namespace farmisle {

class PurchaseLedger {
 public:
  // An empty path keeps the ledger in memory; otherwise it is read from the file (missing:
  // empty; unreadable: moved aside to PATH.unreadable and empty) and written at every change.
  // A file in the older form (one JSON document) is read too.
  explicit PurchaseLedger(std::string path = {});

  // Records a completed purchase of a product under a new transaction id.
  Purchase add(const std::string& productId);
  // Forgets a confirmed purchase; unknown ids are ignored.
  void remove(const std::string& transactionId);
  const std::vector<Purchase>& pending() const { return pending_; }

  // Why the file could not be read or last written, or "". While the file lacks changes,
  // problem() is not none and the next change (or retry()) writes the whole record again.
  const std::string& error() const { return error_; }
  SaveStore::Problem problem() const { return problem_; }
  // Tries again to write a record that could not be written, at most once a second.
  void retry();
  // Writes a record that could not be written at once; true when the file holds it all.
  bool flush();

  static constexpr double kRetrySeconds = 1.0;

 private:
  void load();
  bool loadWhole(const std::string& text);
  bool rewrite();
  void append(const std::string& line);
  void fail(const std::string& what, int err);
  std::string path_;
  std::string prefix_;  // makes ids unique across ledgers and runs
  uint64_t next_ = 1;
  std::vector<Purchase> pending_;
  std::string error_;
  SaveStore::Problem problem_ = SaveStore::Problem::none;
  std::chrono::steady_clock::time_point lastTry_{};
};

}  // namespace farmisle
