// The saved state on disk: one SQLite file in WAL mode. Reads come from an in-memory copy
// loaded at open; writes go to that copy at once and reach the file together, in one
// transaction, at the next commit().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/memory_store.h"
#include "platform/store/save_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace farmisle {

class SqliteStore final : public SaveStore {
 public:
  enum class OpenStatus {
    Opened,        // an existing save was opened, or a new one created
    Recovered,     // the file was damaged: it was moved aside and a new save created
    CannotOpen,    // the file or its folder cannot be created, read or written
    NewerVersion,  // written by a newer version of the game; left untouched
  };
  struct OpenResult;

  // The save format this game writes, and the newest it can read.
  static constexpr int kSchemaVersion = 1;

  // Opens the save at path, creating it and its folders when missing. Never throws.
  static OpenResult open(const std::string& path);

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  // Commits what is pending.
  ~SqliteStore() override;

  int32_t getInt(const std::string& key) const override;
  float getFloat(const std::string& key) const override;
  std::string getString(const std::string& key) const override;
  std::string getString(const std::string& key, const std::string& def) const override;

  void setInt(const std::string& key, int32_t value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;

  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;

  std::optional<StoredValue> value(const std::string& key) const override;
  std::vector<std::string> keys() const override;

  // Writes every change since the last commit in one transaction. On failure the file keeps
  // the state of the previous commit, the changes stay pending for the next try, and
  // lastError() says why.
  void commit() override;

  const std::string& path() const { return path_; }
  // Empty when the last commit reached the file.
  const std::string& lastError() const { return lastError_; }

 private:
  SqliteStore(std::string path, sqlite3* db);
  bool prepareStatements(std::string& error);
  bool load(std::string& error);
  bool writePending(std::string& error);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* upsertMany_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;

  MemoryStore values_;
  // Keys written or deleted since the last commit, with their value in values_ (nullptr
  // when deleted). Map values keep their place when the map grows, so the pointers hold
  // until the key is deleted, and then they are replaced here.
  std::unordered_map<std::string, const StoredValue*> pending_;
  // deleteAll() was called since the last commit: the file is emptied before pending_ is written.
  bool clearPending_ = false;
  std::string lastError_;
};

struct SqliteStore::OpenResult {
  OpenStatus status = OpenStatus::CannotOpen;
  std::unique_ptr<SqliteStore> store;  // set when Opened or Recovered
  // Recovered: one line telling the player what happened. CannotOpen, NewerVersion: the
  // reason, naming the file.
  std::string message;
  std::string movedTo;  // Recovered: where the damaged file now lies
};

}  // namespace farmisle
