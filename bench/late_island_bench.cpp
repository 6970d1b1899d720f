// The late-game island (300 or 450 buildings restored from the save: plots growing,
// constructions counting down, each with its one-second tick):
//  - BM_TimerSecond: one second of frames; the frame in which every tick fires against the
//    median of the others (extra_ms, the target is 0.2 ms at 450).
//  - BM_TicksFiring: the same ticks (cancel, then re-arm a second later) on the scheduler
//    and on the scanning list it replaced, without the ticks' own work.
//  - BM_FindByName: the finds the game makes every frame or tick (HUD targets, the warehouse,
//    the truck, a building by its saved name) read from the scene's index, beside the walk
//    of the tree they used to be.
//
// `late_island_bench --write-save PATH [BUILDINGS] [claimed]` writes the island into a save file
// instead, for timing the window on it (scripts/bench_window); with `claimed` today's daily gift
// is already taken, so the island opens with no dialog.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "late_island.h"
#include "platform/device_clock.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "rewards/gift_rules.h"
#include "scanning_scheduler.h"

namespace farmisle {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

const Content& content() {
  static const Content c = loadContent(FARMISLE_CONTENT_DIR);
  return c;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct LateIsland {
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game{store, clock, device, GameOptions{.seed = 1, .headless = true}};
  explicit LateIsland(int buildings) {
    game.setInstance<const Content>(&content());
    bench::seedLateIsland(store, game, content(), buildings);
    game.loadSceneNow(kPlaySceneName, buildPlayScene);
  }
  void frame() {
    clock.advance(kFrame);
    game.frame(kFrame);
  }
};

void BM_TimerSecond(benchmark::State& state) {
  LateIsland island(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) island.frame();
  // The ticks were armed together and re-arm a second after they fire, so they fire in the
  // same frame of every 60: the place in the second whose frames are the slowest.
  std::vector<std::vector<double>> byPlace(60);
  for (auto _ : state)
    for (auto& place : byPlace) {
      auto t0 = Clock::now();
      island.frame();
      place.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  size_t firing = 0;
  for (size_t i = 1; i < byPlace.size(); ++i)
    if (median(byPlace[i]) > median(byPlace[firing])) firing = i;
  std::vector<double> quiet;
  for (size_t i = 0; i < byPlace.size(); ++i)
    if (i != firing) quiet.insert(quiet.end(), byPlace[i].begin(), byPlace[i].end());
  state.counters["timers"] = static_cast<double>(island.game.scheduler().size());
  state.counters["quiet_ms"] = median(quiet);
  state.counters["firing_ms"] = median(byPlace[firing]);
  state.counters["extra_ms"] = median(byPlace[firing]) - median(quiet);
}
BENCHMARK(BM_TimerSecond)->Arg(300)->Arg(450)->Unit(benchmark::kMillisecond)->Iterations(30);

// range(0): the number of ticks (181 and 271 on the islands of 300 and 450); one iteration is
// one second of frames (the Time column).
template <class S>
void BM_TicksFiring(benchmark::State& state) {
  S s;
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<TaskHandle> ticks(n);
  const int owners[1] = {};
  std::function<void(size_t)> arm = [&](size_t i) {
    s.cancel(ticks[i]);
    ticks[i] = s.after(
        1.0, [&arm, i] { arm(i); }, &owners[0]);
  };
  for (size_t i = 0; i < n; ++i) arm(i);
  for (auto _ : state)
    for (int f = 0; f < 60; ++f) s.advance(kFrame);
}
BENCHMARK(BM_TicksFiring<Scheduler>)->Arg(181)->Arg(271)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TicksFiring<bench::ScanningScheduler>)->Arg(181)->Arg(271)->Unit(benchmark::kMicrosecond);

// range(0): extra buildings (0 = a new island); range(1): 1 = the index, 0 = the old walk.
void BM_FindByName(benchmark::State& state) {
  LateIsland island(static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) island.frame();
  const bool indexed = state.range(1) == 1;
  Scene& scene = island.game.scene();
  // The last building restored sits deep in the world's tree.
  const std::string last = state.range(0) > 0 ? keys::buildingName(BuildingCategory::TrangTri, 0, 0) : "NhaKho";
  const std::vector<std::string> names = {"txtMoney", "NhaKho", "Truck", "btnShop", last};
  auto walk = [&](const std::string& name) -> Node* {
    if (Node* n = scene.world().find(name)) return n;
    return scene.overlay().find(name);
  };
  // One find per iteration, taking the names in turn.
  size_t found = 0, k = 0;
  for (auto _ : state) {
    const std::string& name = names[k++ % names.size()];
    Node* n = indexed ? scene.find(name) : walk(name);
    found += n ? 1 : 0;
    benchmark::DoNotOptimize(n);
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindByName)
    ->ArgsProduct({{0, 300, 450}, {1, 0}})
    ->ArgNames({"buildings", "indexed"})
    ->Unit(benchmark::kNanosecond);

// Writes the island into a save file (made whole through the game's own store).
int writeSave(const std::string& path, int buildings, bool giftClaimed) {
  auto opened = SqliteStore::open(path);
  if (!opened.store) {
    std::cerr << "cannot open " << path << ": " << opened.message << "\n";
    return 1;
  }
  FakeDeviceClock clock{RealDeviceClock().now()};
  FixedDevice device;
  {
    Game game(*opened.store, clock, device, GameOptions{.seed = 1, .headless = true});
    game.setInstance<const Content>(&content());
    bench::seedLateIsland(*opened.store, game, content(), buildings);
  }
  if (giftClaimed) {
    const LocalTime now = clock.now();
    opened.store->setString(keys::homnay, kTenNgay[static_cast<size_t>(cellOf(now))]);
    opened.store->setInt(keys::ngaynhanqua, claimDate(now));
  }
  opened.store->commit();
  return 0;
}

}  // namespace
}  // namespace farmisle

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--write-save") == 0)
    return farmisle::writeSave(argv[2], argc >= 4 ? std::atoi(argv[3]) : 300,
                               argc >= 5 && std::strcmp(argv[4], "claimed") == 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
