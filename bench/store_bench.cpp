// Cost of the save store: a frame of 10,000 writes committed at once, a warm read, and the
// same writes each committed on its own for comparison.
//
// The frame benchmarks report the mean time per frame and, as counters, the median and the
// worst single frame. The frame's commit hands its writes to the store's writer thread, which
// runs the transaction; the log is copied into the file (a checkpoint) by another thread,
// about every thousand pages written (here every eighth frame or so).
// BM_WorstCommitOfTenThousandWriteFrames compares that, in one run, with the transaction run
// inside the frame's commit (the store before its writer thread) and with the checkpoint run
// inside the commit that fills the log too, as SQLite does by default.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/save_backups.h"
#include "platform/store/sqlite_store.h"

namespace farmisle {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh store in a temporary folder, removed afterwards.
class TempStore {
 public:
  explicit TempStore(SqliteStore::Options options = {}) {
    std::string pattern = (fs::temp_directory_path() / "farmisle-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      dir_ = pattern;
      store_ = std::move(SqliteStore::open((dir_ / "save.db").string(), options).store);
    }
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  SqliteStore* get() { return store_.get(); }

 private:
  fs::path dir_;
  std::unique_ptr<SqliteStore> store_;
};

std::vector<std::string> gameLikeKeys(int n) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) keys.push_back("timevatnuoi" + std::to_string(i % 4) + "nhadan" + std::to_string(i));
  return keys;
}

// Per-frame times in milliseconds -> median and worst as counters.
void reportFrames(benchmark::State& state, std::vector<double> frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["max_ms"] = frames.back();
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// This thread's processor time in milliseconds: what a commit costs in work, apart from
// waiting for the disk or for a processor.
double threadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times this thread gave up its processor: waiting (for a lock, the disk) and preempted (the
// system ran another thread on it).
struct Switches {
  long waited = 0;
  long preempted = 0;
};
Switches threadSwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return {usage.ru_nvcsw, usage.ru_nivcsw};
}

// One frame: 10,000 setInt calls (existing keys, new values), then the frame's commit.
void BM_Frame10000SetIntThenCommit(benchmark::State& state) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  const std::vector<std::string> keys = gameLikeKeys(10000);
  for (const std::string& key : keys) store->setInt(key, 0);
  store->commit();
  std::vector<double> frames;
  int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store->waitForWriter();  // each frame its own transaction, as at 60 frames a second
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    ++value;
    for (const std::string& key : keys) store->setInt(key, value);
    store->commit();
    frames.push_back(millisecondsSince(start));
  }
  store->waitForWriter();
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  reportFrames(state, std::move(frames));
}
BENCHMARK(BM_Frame10000SetIntThenCommit)->Unit(benchmark::kMillisecond)->Iterations(300);

// The commit alone, the 10,000 writes made outside the timing (and, with the writer thread,
// the wait for its last transaction): `onFrame` the transaction itself, otherwise what the
// frame pays to hand the writes over.
void BM_CommitOf10000Writes(benchmark::State& state, bool onFrame) {
  SqliteStore::Options options;
  options.commitOnFrame = onFrame;
  TempStore temp(options);
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  const std::vector<std::string> keys = gameLikeKeys(10000);
  for (const std::string& key : keys) store->setInt(key, 0);
  store->commit();
  std::vector<double> frames;
  int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store->waitForWriter();
    ++value;
    for (const std::string& key : keys) store->setInt(key, value);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    store->commit();
    frames.push_back(millisecondsSince(start));
  }
  store->waitForWriter();
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  reportFrames(state, std::move(frames));
}
BENCHMARK_CAPTURE(BM_CommitOf10000Writes, transaction_on_the_frame, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_CommitOf10000Writes, handed_to_the_writer, false)->Unit(benchmark::kMillisecond)->Iterations(300);

// Frames at 60 a second, each writing 10,000 keys and committing, the rest of the frame idle
// (drawn, waiting for the screen); the time is the commit's. Counters: the median, the 99th
// percentile and the worst commit, the median and the most processor time of one commit on
// the frame's thread, the median and the longest transaction on the writer thread, the
// largest the log grew (MB), the checkpoints run off the frame, the transactions tried and the
// frames per transaction (a frame leaves its writes to the next while the writer is busy or
// a long log is being copied). On a shared machine a commit can be preempted: `preempted`
// counts the commits during which the system ran another thread in this one's place,
// `waited` those that gave up the processor to wait, and `max_unpreempted_ms` is the worst
// commit of the others.
void BM_WorstCommitOfTenThousandWriteFrames(benchmark::State& state, bool checkpointInCommit, bool commitOnFrame) {
  SqliteStore::Options options;
  options.checkpointInCommit = checkpointInCommit;
  options.commitOnFrame = commitOnFrame;
  TempStore temp(options);
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  const std::vector<std::string> keys = gameLikeKeys(10000);
  for (const std::string& key : keys) store->setInt(key, 0);
  store->commit();
  const std::string log = store->path() + "-wal";
  constexpr auto kFrame = std::chrono::microseconds(16667);
  store->waitForWriter();
  std::vector<double> frames, work, writes;
  long writesSeen = store->writesDone();
  long waited = 0, preempted = 0;
  double unpreempted = 0;
  std::uintmax_t logBytes = 0;
  int32_t value = 0;
  Clock::time_point frameStart = Clock::now();
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) store->setInt(key, value);
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    const Switches before = threadSwitches();
    store->commit();
    const double ms = millisecondsSince(start);
    work.push_back(threadCpuMilliseconds() - cpuStart);
    const Switches after = threadSwitches();
    waited += after.waited != before.waited;
    if (after.preempted != before.preempted)
      ++preempted;
    else
      unpreempted = std::max(unpreempted, ms);
    state.SetIterationTime(ms / 1000.0);
    frames.push_back(ms);
    if (store->writesDone() != writesSeen) {  // the transaction this commit learned the end of
      writesSeen = store->writesDone();
      writes.push_back(store->lastWriteMs());
    }
    std::error_code ec;
    logBytes = std::max(logBytes, fs::file_size(log, ec) * !ec);
    frameStart += kFrame;
    if (Clock::now() < frameStart)
      std::this_thread::sleep_until(frameStart);
    else
      frameStart = Clock::now();
  }
  store->waitForWriter();
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  if (store->writesDone() != writesSeen) writes.push_back(store->lastWriteMs());
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  std::sort(work.begin(), work.end());
  state.counters["cpu_median_ms"] = work[work.size() / 2];
  state.counters["cpu_max_ms"] = work.back();
  state.counters["log_mb"] = static_cast<double>(logBytes) / (1 << 20);
  state.counters["checkpoints"] = static_cast<double>(store->checkpoints());
  state.counters["commits"] = static_cast<double>(store->commitAttempts());
  state.counters["waited"] = static_cast<double>(waited);
  state.counters["preempted"] = static_cast<double>(preempted);
  state.counters["max_unpreempted_ms"] = unpreempted;
  if (!writes.empty()) {
    std::sort(writes.begin(), writes.end());
    state.counters["writer_median_ms"] = writes[writes.size() / 2];
    state.counters["writer_max_ms"] = writes.back();
    state.counters["frames_per_write"] = static_cast<double>(frames.size()) / static_cast<double>(writes.size());
  }
  reportFrames(state, std::move(frames));
}
BENCHMARK_CAPTURE(BM_WorstCommitOfTenThousandWriteFrames, checkpoint_in_commit, true, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WorstCommitOfTenThousandWriteFrames, transaction_on_the_frame, false, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WorstCommitOfTenThousandWriteFrames, writer_thread, false, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Frames at 60 a second on a large save (40,000 keys, about 8 MB), each writing 200 keys and
// committing, while the save's backup is copied again and again off the frame (`backing_up`)
// or not at all. The time is the frame's writes and commit; counters: the median, the 99th
// percentile and the worst, the backups made, and the longest transaction on the writer thread.
void BM_FramesWhileABackupRuns(benchmark::State& state, bool backingUp) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  const std::vector<std::string> keys = gameLikeKeys(10000);
  for (const std::string& key : keys) store->setInt(key, 0);
  for (int i = 0; i < 30000; ++i) store->setString("pad" + std::to_string(i), std::string(200, 'x'));
  store->flush();
  SaveBackups backups(store->path());
  constexpr auto kFrame = std::chrono::microseconds(16667);
  std::vector<double> frames;
  double writerMax = 0;
  long writesSeen = store->writesDone();
  int32_t value = 0;
  int day = 0;
  Clock::time_point frameStart = Clock::now();
  for (auto _ : state) {
    if (backingUp && !backups.running()) backups.start(backups.fileFor("2027-01-0" + std::to_string(1 + day++ % 7)));
    ++value;
    const Clock::time_point start = Clock::now();
    for (size_t k = 0; k < 200; ++k) store->setInt(keys[(static_cast<size_t>(value) * 200 + k) % keys.size()], value);
    store->commit();
    const double ms = millisecondsSince(start);
    state.SetIterationTime(ms / 1000.0);
    frames.push_back(ms);
    if (store->writesDone() != writesSeen) {
      writesSeen = store->writesDone();
      writerMax = std::max(writerMax, store->lastWriteMs());
    }
    frameStart += kFrame;
    if (Clock::now() < frameStart)
      std::this_thread::sleep_until(frameStart);
    else
      frameStart = Clock::now();
  }
  backups.wait();
  store->waitForWriter();
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  if (!backups.lastError().empty()) state.SkipWithError(backups.lastError().c_str());
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["backups"] = static_cast<double>(backups.made());
  state.counters["writer_max_ms"] = writerMax;
  reportFrames(state, std::move(frames));
}
BENCHMARK_CAPTURE(BM_FramesWhileABackupRuns, no_backup, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_FramesWhileABackupRuns, backing_up, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// What the machine adds to any short piece of a frame: 600 frames at 60 a second, each timing
// 25 µs of work (about what the frame's commit does with the writer thread) in the same way.
// Its worst and 99th percentile are the stalls of a shared machine (another program's thread,
// or the virtual processor itself, run in this one's place), not of the store.
void BM_StallsOfAShortPieceOfFrame(benchmark::State& state) {
  constexpr auto kFrame = std::chrono::microseconds(16667);
  std::vector<double> frames;
  Clock::time_point frameStart = Clock::now();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    while (threadCpuMilliseconds() - cpuStart < 0.025) {
    }
    const double ms = millisecondsSince(start);
    state.SetIterationTime(ms / 1000.0);
    frames.push_back(ms);
    frameStart += kFrame;
    if (Clock::now() < frameStart)
      std::this_thread::sleep_until(frameStart);
    else
      frameStart = Clock::now();
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  reportFrames(state, std::move(frames));
}
BENCHMARK(BM_StallsOfAShortPieceOfFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_GetIntWarmKey(benchmark::State& state) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  for (const std::string& key : gameLikeKeys(10000)) store->setInt(key, 1);
  store->commit();
  const std::string key = "slnongsan3";
  store->setInt(key, 42);
  const SaveStore& reader = *store;  // as the game sees it
  for (auto _ : state) benchmark::DoNotOptimize(reader.getInt(key));
}
BENCHMARK(BM_GetIntWarmKey);

// The same 10,000 writes, each in its own transaction on the frame: what committing at every
// write costs.
void BM_10000WritesEachCommitted(benchmark::State& state) {
  SqliteStore::Options options;
  options.commitOnFrame = true;
  TempStore temp(options);
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  const std::vector<std::string> keys = gameLikeKeys(10000);
  for (const std::string& key : keys) store->setInt(key, 0);
  store->commit();
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) {
      store->setInt(key, value);
      store->commit();
    }
  }
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
}
BENCHMARK(BM_10000WritesEachCommitted)->Unit(benchmark::kMillisecond)->Iterations(5);

// A minute of frames (3,600 commits) while the save cannot be written, 5,000 keys pending:
// held by another program's write lock, and on a full disk. A frame never waits for the lock
// and does not retry until its pause has passed.
void minuteOfFailingFrames(benchmark::State& state, bool locked) {
  TempStore temp;
  SqliteStore* store = temp.get();
  if (!store) {
    state.SkipWithError("no store");
    return;
  }
  sqlite3* other = nullptr;
  if (locked) {
    sqlite3_open(store->path().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  } else {
    store->simulateFailure(SQLITE_FULL);
  }
  const auto keys = gameLikeKeys(5000);
  int round = 0;
  for (auto _ : state) {
    for (const auto& k : keys) store->setInt(k, round);
    for (int frame = 0; frame < 3600; ++frame) store->commit();
    ++round;
  }
  state.counters["attempts"] = static_cast<double>(store->commitAttempts());
  if (other) {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  store->simulateFailure(0);
}
void BM_MinuteOfFramesWhileLocked(benchmark::State& state) { minuteOfFailingFrames(state, true); }
void BM_MinuteOfFramesOnAFullDisk(benchmark::State& state) { minuteOfFailingFrames(state, false); }
BENCHMARK(BM_MinuteOfFramesWhileLocked)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MinuteOfFramesOnAFullDisk)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace farmisle

BENCHMARK_MAIN();
