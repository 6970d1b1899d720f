// Cost of the save store: a frame of 10,000 writes committed at once, a warm read, and the
// same writes each committed on its own for comparison.
//
// The frame benchmarks report the mean time per frame and, as counters, the median and the
// worst single frame. The log is copied into the file (a checkpoint) off the frame, by the
// store's own thread, about every thousand pages written (here every eighth frame or so);
// BM_WorstCommitOfTenThousandWriteFrames compares that with the checkpoint run inside the
// commit that fills the log, as SQLite does by default.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
    const Clock::time_point start = Clock::now();
    ++value;
    for (const std::string& key : keys) store->setInt(key, value);
    store->commit();
    frames.push_back(millisecondsSince(start));
  }
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  reportFrames(state, std::move(frames));
}
BENCHMARK(BM_Frame10000SetIntThenCommit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The commit alone, the 10,000 writes made outside the timing.
void BM_CommitOf10000Writes(benchmark::State& state) {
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
    ++value;
    for (const std::string& key : keys) store->setInt(key, value);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    store->commit();
    frames.push_back(millisecondsSince(start));
  }
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  reportFrames(state, std::move(frames));
}
BENCHMARK(BM_CommitOf10000Writes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Frames at 60 a second, each writing 10,000 keys and committing, the rest of the frame idle
// (drawn, waiting for the screen); the time is the commit's. Counters: the median, the 99th
// percentile and the worst commit, the median and the most processor time of one commit (the
// transaction's own work), the largest the log grew (MB), the checkpoints run off the
// frame and the commits made (a frame leaves its writes to the next while a long log is
// being copied). `inCommit`: the checkpoint runs inside the commit that fills the log.
void BM_WorstCommitOfTenThousandWriteFrames(benchmark::State& state, bool inCommit) {
  TempStore temp(SqliteStore::Options{inCommit});
  SqliteStore* store = temp.get();
  if (!store) return state.SkipWithError("cannot open the store");
  const std::vector<std::string> keys = gameLikeKeys(10000);
  for (const std::string& key : keys) store->setInt(key, 0);
  store->commit();
  const std::string log = store->path() + "-wal";
  constexpr auto kFrame = std::chrono::microseconds(16667);
  std::vector<double> frames, work;
  std::uintmax_t logBytes = 0;
  int32_t value = 0;
  Clock::time_point frameStart = Clock::now();
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) store->setInt(key, value);
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    store->commit();
    const double ms = millisecondsSince(start);
    work.push_back(threadCpuMilliseconds() - cpuStart);
    state.SetIterationTime(ms / 1000.0);
    frames.push_back(ms);
    std::error_code ec;
    logBytes = std::max(logBytes, fs::file_size(log, ec) * !ec);
    frameStart += kFrame;
    if (Clock::now() < frameStart)
      std::this_thread::sleep_until(frameStart);
    else
      frameStart = Clock::now();
  }
  if (!store->lastError().empty()) state.SkipWithError(store->lastError().c_str());
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  std::sort(work.begin(), work.end());
  state.counters["cpu_median_ms"] = work[work.size() / 2];
  state.counters["cpu_max_ms"] = work.back();
  state.counters["log_mb"] = static_cast<double>(logBytes) / (1 << 20);
  state.counters["checkpoints"] = static_cast<double>(store->checkpoints());
  state.counters["commits"] = static_cast<double>(store->commitAttempts());
  reportFrames(state, std::move(frames));
}
BENCHMARK_CAPTURE(BM_WorstCommitOfTenThousandWriteFrames, checkpoint_in_commit, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WorstCommitOfTenThousandWriteFrames, checkpoint_off_the_frame, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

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

// The same 10,000 writes, each in its own transaction: what committing at every write costs.
void BM_10000WritesEachCommitted(benchmark::State& state) {
  TempStore temp;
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
