#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <utility>

namespace farmisle {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  // Used by the checkpointer's thread only.
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  // A connection finds the log at its first read; until then a checkpoint does nothing.
  if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_wal_autocheckpoint(db, 0);
  return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
}

WalCheckpointer::WalCheckpointer(sqlite3* db) : db_(db), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::request() {
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
    asked_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::hold(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  wake_.notify_one();
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || wanted_; });
    if (stopping_) return;
    running_ = true;
    wake_.wait(lock, [this] { return stopping_ || !held_; });
    if (stopping_) {
      running_ = false;
      return;
    }
    // Requests made until now are served by this checkpoint; later ones need another, as
    // it copies only what the log holds when it starts.
    wanted_ = false;
    asked_ = false;
    lock.unlock();
    // Passive: copies what no reader still needs and never takes the writer's lock. A
    // failure (a busy or full disk) leaves the log as it was, for the next request.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    running_ = false;
    ++done_;
    lock.lock();
  }
}

}  // namespace farmisle
