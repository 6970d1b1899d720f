// The saved state on disk: one SQLite file in WAL mode. Reads come from an in-memory copy
// loaded at open; writes go to that copy at once and reach the file together, in one
// transaction, after the next commit(). The frame's commit only hands its writes to the
// store's writer thread, which runs the transaction while the game goes on; the log is copied
// into the file (a checkpoint) by another thread, and closing empties the log.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/memory_store.h"
#include "platform/store/save_store.h"
#include "platform/store/wal_checkpointer.h"
#include "platform/store/writer_thread.h"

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
    InUse,         // another copy of the game has it open
  };
  struct OpenResult;
  struct Options {
    // For benchmarks of the old way: SQLite copies the log into the file inside the commit
    // that fills it, on the frame.
    bool checkpointInCommit = false;
    // For benchmarks of the old way: the transaction runs inside commit(), on the frame.
    bool commitOnFrame = false;
    // The integer key where the game records its key layout, and the newest layout it knows:
    // a save with a newer one is refused (NewerVersion) and left unchanged.
    std::string formatKey;
    int64_t newestFormat = 0;
  };

  // The save format this game writes, and the newest it can read.
  static constexpr int kSchemaVersion = 1;

  // Opens the save at path, creating it and its folders when missing, and locks it for the
  // life of the store: the lock file beside the save's real path (symbolic links resolved,
  // + ".lock") and the save file itself, so every path to one save (a link, a hard link) finds
  // it taken. Never throws.
  static OpenResult open(const std::string& path);
  static OpenResult open(const std::string& path, Options options);

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  // Commits what is pending, then copies the whole log into the file and empties it.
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

  // Hands every change since the last commit to the writer thread, which writes them in one
  // transaction; the frame never waits for it. While the writer is still busy with an earlier
  // frame, the changes stay pending and go with the next frames' in one transaction, so the
  // file always holds the state after a whole frame. A failure is learned by the next commit:
  // the file keeps the state of the last transaction that succeeded, the failed changes are
  // pending again, and lastError() and problem() say why. The writer never waits for a lock,
  // and after a failure the next tries come after a growing pause (kFirstPause doubling up to
  // kLongestPause), so a full disk or a save held by another program costs a frame nothing.
  // It never checkpoints (see kLongLogPages).
  void commit() override;
  // Waits for the writer, then writes whatever is pending at once, waiting up to kCloseWait
  // for a lock; true when every change so far is in the file.
  bool flush() override;
  // Every write so far goes with the transaction after the last one handed over (or with the
  // one under way, when nothing has been written since); durable once a transaction at least
  // that late has committed, which covers every earlier one, failed ones included.
  uint64_t writeMark() const override;
  bool durable(uint64_t mark) const override { return durableGeneration_ >= mark; }
  Problem problem() const override { return problem_; }
  std::string problemDetail() const override { return lastError_; }
  std::string movedAside() const override { return movedAside_; }

  const std::string& path() const { return path_; }
  // Empty when the last commit reached the file.
  const std::string& lastError() const { return lastError_; }
  // Transactions tried so far (for tests of the pause after a failure).
  long commitAttempts() const { return attempts_; }
  // For tests and scripts (whose frames take no time): waits for the transaction under way,
  // and takes in its result as the next commit would.
  void waitForWriter();
  // For tests: while held, a transaction handed to the writer waits before it starts.
  void holdWriter(bool held) {
    if (writer_) writer_->hold(held);
  }
  // For tests and benchmarks: commit() calls whose changes are all in the file, as last
  // learned from the writer; the last transaction's length in milliseconds, and how many ran.
  long framesWritten() const { return framesWritten_; }
  double lastWriteMs() const { return lastWriteMs_; }
  long writesDone() const { return writesDone_; }
  // For tests: every commit fails as SQLite would with `code` (SQLITE_FULL for a full disk);
  // 0 lifts it.
  void simulateFailure(int code) { simulatedFailure_ = code; }
  // For scripts: every commit fails as on a full disk, until called with false.
  void simulateDiskFull(bool full);
  // For tests: the checkpoints run off the frame so far, one under way, and holding them back.
  long checkpoints() const { return checkpointer_ ? checkpointer_->checkpoints() : 0; }
  bool checkpointRunning() const { return checkpointer_ && checkpointer_->running(); }
  void holdCheckpoints(bool held) {
    if (checkpointer_) checkpointer_->hold(held);
  }

  static constexpr double kFirstPause = 0.25;   // seconds
  static constexpr double kLongestPause = 8.0;  // seconds
  static constexpr int kCloseWaitMs = 2000;
  // Pages in the log at which a checkpoint is asked for: a few hundred kilobytes, so the log
  // (and its file, cut back to kLogLimitBytes whenever it starts again) never needs much room
  // on a nearly full disk.
  static constexpr int kCheckpointPages = 64;
  static constexpr int kLogLimitBytes = 256 * 1024;
  // A log this long means checkpoints cannot finish between the frames' commits (every frame
  // writing thousands of keys): a frame's commit then leaves its writes pending while a
  // checkpoint runs, so the checkpoint ends and the next commit starts the log afresh.
  static constexpr int kLongLogPages = 4 * kCheckpointPages;

 private:
  struct Batch;
  SqliteStore(std::string path, sqlite3* db);
  bool prepareStatements(std::string& error);
  bool load(std::string& error);
  void attempt(int busyMs);
  void write(Batch& batch);
  bool writeBatch(Batch& batch, std::string& error);
  void takeResult();
  static int onLogWritten(void* self, sqlite3* db, const char* name, int pages);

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
  // Keys written or deleted since the last commit, each with its own copy of the value it now
  // holds (none when deleted), so the frame's commit hands the whole map to the writer as it
  // is, while the game goes on writing to values_.
  using Pending = std::unordered_map<std::string, std::optional<StoredValue>>;
  Pending pending_;
  // deleteAll() was called since the last commit: the file is emptied before pending_ is written.
  bool clearPending_ = false;
  std::string lastError_;
  Problem problem_ = Problem::none;
  std::string movedAside_;
  long attempts_ = 0;
  int simulatedFailure_ = 0;
  int lockFd_ = -1;      // the lock file beside the save, held while the store lives
  int fileLockFd_ = -1;  // the save file itself, locked; closed only after every connection
  double pause_ = 0;     // seconds before the next try after a failure
  std::chrono::steady_clock::time_point retryAt_{};
  std::unique_ptr<WalCheckpointer> checkpointer_;  // null when the commit checkpoints
  std::atomic<int> logPages_{0};                   // in the log after the last transaction
  // The transaction handed over or last run: the writer's from hand-over until it is idle,
  // the main thread's otherwise (so is the connection).
  std::unique_ptr<Batch> batch_;
  bool batchOut_ = false;                 // handed over, its result not yet taken in
  std::unique_ptr<WriterThread> writer_;  // null when the transaction runs on the frame
  long commitCalls_ = 0;
  uint64_t generation_ = 0;         // transactions handed over so far
  uint64_t durableGeneration_ = 0;  // the latest that committed
  long framesWritten_ = 0;
  double lastWriteMs_ = 0;
  long writesDone_ = 0;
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
