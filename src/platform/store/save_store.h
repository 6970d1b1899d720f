// The saved-state store: every bit of progress, as typed values by string key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace farmisle {

// One stored value; a key holds exactly one of the three types at a time.
using StoredValue = std::variant<int32_t, float, std::string>;

class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // Missing keys read as 0, 0.0 and "" (or the given default).
  virtual int32_t getInt(const std::string& key) const = 0;
  virtual float getFloat(const std::string& key) const = 0;
  virtual std::string getString(const std::string& key) const = 0;
  virtual std::string getString(const std::string& key, const std::string& def) const = 0;

  virtual void setInt(const std::string& key, int32_t value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;

  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;

  // For the automation driver and tests: the value with its type, and every key, sorted.
  virtual std::optional<StoredValue> value(const std::string& key) const = 0;
  virtual std::vector<std::string> keys() const = 0;

  // Makes every write so far durable, or sets it going (the SQLite store writes on a thread
  // of its own). The game calls it once at the end of every frame; nothing in the game logic
  // calls it. It never waits: after a failure the writes stay pending and later frames try
  // again, less and less often.
  virtual void commit() {}
  // On closing and when the game goes to the background: tries at once (waiting a little for
  // a lock, never deferring) and says whether every write so far reached the disk.
  virtual bool flush() {
    commit();
    return problem() == Problem::none;
  }

  // For what must not be promised before it is on disk (a purchase confirmed to the store):
  // a mark of every write so far, and whether the file holds them all. A store that writes at
  // once holds everything.
  virtual uint64_t writeMark() const { return 0; }
  virtual bool durable(uint64_t /*mark*/) const { return true; }

  // Why writes are not reaching the disk: the kinds the player is told about.
  enum class Problem { none, diskFull, inUse, other };
  virtual Problem problem() const { return Problem::none; }
  // The reason in full, for standard error ("" while the writes reach the disk).
  virtual std::string problemDetail() const { return {}; }
  // Where a damaged save found at opening was moved aside, or "".
  virtual std::string movedAside() const { return {}; }
};

}  // namespace farmisle
