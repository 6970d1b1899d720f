// The scheduler against a plain model that scans every task for the earliest due one: under
// random play (tasks adding, cancelling and cancelling owners from inside other tasks, ties,
// periods shorter than a frame) both run the same tasks in the same order.
#include "platform/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../../bench/scanning_scheduler.h"

namespace farmisle {
namespace {

// Plays `frames` frames of random scheduling on S and returns what ran, in order, with the
// number of tasks left after each frame.
template <class S>
std::vector<std::string> play(unsigned seed, int frames) {
  S s;
  std::mt19937 rng(seed);
  std::vector<std::string> log;
  std::vector<TaskHandle> handles;
  const int owners[4] = {};
  auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Delays on a coarse grid so that many tasks fall due together.
  auto delay = [&] { return roll(8) * 0.25; };
  std::function<void(int)> add = [&](int depth) {
    const void* owner = roll(3) ? &owners[roll(4)] : nullptr;
    int label = static_cast<int>(handles.size());
    auto body = [&, label, depth] {
      log.push_back(std::to_string(label));
      switch (roll(6)) {
        case 0:
          if (depth < 3) add(depth + 1);
          break;
        case 1:
          s.cancel(handles[static_cast<size_t>(roll(static_cast<int>(handles.size())))]);
          break;
        case 2:
          s.cancel(handles[static_cast<size_t>(label)]);
          break;  // itself
        case 3:
          if (roll(4) == 0) s.cancelOwner(&owners[roll(4)]);
          break;
        default:
          break;
      }
    };
    if (roll(4) == 0)
      handles.push_back(s.every(roll(3) == 0 ? 0.004 : delay() + 0.25, body, owner));
    else
      handles.push_back(s.after(delay(), body, owner));
  };
  for (int f = 0; f < frames; ++f) {
    for (int k = roll(4); k > 0; --k) add(0);
    if (roll(5) == 0 && !handles.empty())
      s.cancel(handles[static_cast<size_t>(roll(static_cast<int>(handles.size())))]);
    s.advance(roll(10) == 0 ? 0.5 : 1.0 / 60);
    std::string line = "frame " + std::to_string(f) + " left " + std::to_string(s.size());
    if (f % 25 == 0)
      for (TaskHandle h : handles) line += s.pending(h) ? '+' : '-';
    log.push_back(line);
  }
  return log;
}

TEST(Scheduler, RunsWhatAScanOfEveryTaskWouldRunInTheSameOrder) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    auto expected = play<bench::ScanningScheduler>(seed, 400);
    auto got = play<Scheduler>(seed, 400);
    ASSERT_EQ(got, expected) << "seed " << seed;
  }
}

// A tick that re-arms itself each second (cancel, then after) leaves nothing behind: the heap
// does not grow with the cancelled entries of a long session.
TEST(Scheduler, ReArmedTicksLeaveNothingBehind) {
  Scheduler s;
  std::vector<TaskHandle> ticks(300);
  int fired = 0;
  std::function<void(size_t)> arm = [&](size_t i) {
    s.cancel(ticks[i]);
    ticks[i] = s.after(1.0, [&, i] {
      ++fired;
      arm(i);
    });
  };
  for (size_t i = 0; i < ticks.size(); ++i) arm(i);
  for (int f = 0; f < 60 * 120; ++f) {
    if (f % 7 == 0) arm(static_cast<size_t>(f) % ticks.size());  // a re-arm before it fires
    s.advance(1.0 / 60);
  }
  EXPECT_EQ(s.size(), ticks.size());
  EXPECT_GT(fired, 300 * 110);
  EXPECT_LE(s.heapEntries(), 2 * ticks.size() + 64);
}

}  // namespace
}  // namespace farmisle
