// Copies the save's write-ahead log into the file off the frame: a thread with its own
// connection runs SQLite's passive checkpoint whenever the frame's commit asks for one. A
// passive checkpoint takes no lock a writer needs, so the frame's commit never waits on it,
// and when it has copied the whole log the next commit starts the log again from its
// beginning, which keeps it short.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace farmisle {

class WalCheckpointer {
 public:
  // Opens the second connection on the save at `path` (already made, in WAL mode) and starts
  // the thread; nullptr, with `error` set, when the connection cannot be opened.
  static std::unique_ptr<WalCheckpointer> start(const std::string& path, std::string& error);

  // Waits for a checkpoint in progress, then stops the thread and closes its connection.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // A checkpoint is wanted: the thread runs one soon (one for many requests made while it
  // works). Never waits.
  void request();

  // A checkpoint is under way.
  bool running() const { return running_.load(); }
  // One is asked for or under way (the thread may not have woken yet on a busy machine).
  bool busy() const { return asked_.load() || running_.load(); }
  // Checkpoints run so far.
  long checkpoints() const { return done_.load(); }
  // For tests: while held, a requested checkpoint is under way (running()) but waits before
  // it copies anything, as a slow one would; it runs once released.
  void hold(bool held);

 private:
  explicit WalCheckpointer(sqlite3* db);
  void run();

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;    // guarded by mutex_
  bool held_ = false;      // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::atomic<bool> running_{false};
  std::atomic<bool> asked_{false};  // wanted_, readable without the lock
  std::atomic<long> done_{0};
  std::thread thread_;
};

}  // namespace farmisle
