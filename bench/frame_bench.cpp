// Cost of the simulation part of one frame (input, sequences, starts, updates, fixed steps,
// triggers, tweens, removals, commit; everything but drawing) on the new island and with 100,
// 300 and 1,000 extra buildings of mixed kinds restored from the save: houses, commercial and
// community buildings and decorations, every other one under construction with its countdown
// ticking each second, and field plots with their own timers.
//
// One iteration is one frame of 1/60 s; the target is 0.25 ms at 300 buildings, growing no
// worse than linearly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "composition/play_scene.h"
#include "core/building_category.h"
#include "core/content/content.h"
#include "core/keys.h"
#include "core/manager.h"
#include "factories/nha_may.h"
#include "late_island.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"
#include "trade/nha_dan.h"

namespace farmisle {
namespace {

constexpr BuildingCategory kKinds[] = {BuildingCategory::NhaDan, BuildingCategory::NhaThuongMai,
                                       BuildingCategory::NhaCongDong, BuildingCategory::TrangTri,
                                       BuildingCategory::NhaDacBiet};

// A saved game past the tour holding `extra` buildings spread over the island.
void seedSave(MemoryStore& store, Game& game, const Content& content, int extra) {
  game.loadSceneNow(kPlaySceneName, buildPlayScene);  // a new game writes its starting values
  const Manager& m = *game.the<Manager>();
  const std::vector<Vec2> spots = bench::buildingSpots(m);
  game.close();
  store.deleteKey(keys::huongdan);
  store.setString(keys::tutorial_start, "false");
  for (int k = 0; k < extra; ++k) {
    BuildingCategory kind = kKinds[k % 5];
    int id = static_cast<int>((k / 5) % bench::catalogueSize(content, kind));
    std::string name = bench::saveBuilding(store, kind, id, spots[static_cast<size_t>(k) % spots.size()]);
    if (kind != BuildingCategory::NhaDacBiet && k % 2 == 0) {
      store.setInt(keys::timexay(name), 100000);
      store.setInt(keys::tongtimexay(name), 100000);
      store.setInt(keys::timethoat(name), 0);
    } else {
      store.setInt(keys::hoanthanhxay(name), 1);
    }
  }
}

void BM_Frame(benchmark::State& state) {
  static const Content content = loadContent(FARMISLE_CONTENT_DIR);
  const int extra = static_cast<int>(state.range(0));
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game(store, clock, device, GameOptions{.seed = 1, .headless = true});
  game.setInstance<const Content>(&content);
  if (extra > 0) seedSave(store, game, content, extra);
  game.loadSceneNow(kPlaySceneName, buildPlayScene);
  constexpr double kFrame = 1.0 / 60;
  for (int i = 0; i < 120; ++i) {  // settle: starts, first ticks
    clock.advance(kFrame);
    game.frame(kFrame);
  }
  for (auto _ : state) {
    clock.advance(kFrame);
    game.frame(kFrame);
  }
  size_t nodes = 0;
  auto count = [&](auto& self, const Node& n) -> void {
    ++nodes;
    for (auto& c : n.children()) self(self, *c);
  };
  count(count, game.scene().world());
  count(count, game.scene().overlay());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame with the first earning loop running: 60 factories, each with a finished
// product showing its bubble and the next in production (its one-second tick saving itself),
// and 100 houses showing an order whose ready marker the stock decides.
void seedFactoriesAndHouses(MemoryStore& store, Game& game, const Content& content) {
  game.loadSceneNow(kPlaySceneName, buildPlayScene);
  const Manager& m = *game.the<Manager>();
  std::vector<Vec2> spots;
  for (int nz = 0; nz + 2 < m.sizeZ; nz += 3)
    for (int nx = 0; nx + 2 < m.sizeX; nx += 3) spots.push_back(m.cellCornerWorld(nx, nz));
  const int32_t now = m.TimeThuc();
  game.close();
  store.deleteKey(keys::huongdan);
  store.setString(keys::tutorial_start, "false");
  std::vector<int> factories;  // commercial ids that are factories
  for (size_t i = 0; i < content.ntm.data.size(); ++i)
    if (content.ntm.data[i].nha.idNhaMay >= 0) factories.push_back(static_cast<int>(i));
  size_t spot = 0;
  auto place = [&](BuildingCategory kind, int id) {
    std::string count = keys::slnha(kind, id);
    int j = store.getInt(count);
    store.setInt(count, j + 1);
    std::string name = keys::buildingName(kind, id, j);
    Vec2 at = spots[spot++ % spots.size()];
    store.setFloat(keys::x(name), at.x);
    store.setFloat(keys::y(name), at.y);
    store.setInt(keys::hoanthanhxay(name), 1);
    return name;
  };
  for (int k = 0; k < 60; ++k) {
    std::string n = place(BuildingCategory::NhaThuongMai, factories[static_cast<size_t>(k) % factories.size()]);
    store.setInt(keys::soosanxuat(n), 5);
    store.setInt(keys::dangsanxuat(n), 2);
    store.setInt(keys::sanxuatxong(n), 1);
    store.setInt(keys::idvpdangsanxuat(n, 0), 0);
    store.setInt(keys::idvpdangsanxuat(n, 1), 0);
    store.setInt(keys::timevp(n), 100000);
    store.setInt(keys::timethucvp(n), now);
  }
  for (int k = 0; k < 100; ++k) {
    std::string n = place(BuildingCategory::NhaDan, k % static_cast<int>(content.nd.data.size()));
    store.setInt(keys::sldh(n), 2);
    for (int j = 0; j < 2; ++j) {
      store.setInt(keys::loaidh(j, n), 0);
      store.setInt(keys::idvpLine(j, n), j);
      store.setInt(keys::slvpLine(j, n), 2);
    }
    store.setInt(keys::money(n), 40);
    store.setInt(keys::exp(n), 5);
    store.setInt(keys::iconkhachhang(n), k % static_cast<int>(content.island.avatar.size()));
  }
}

void BM_FrameFactoriesAndHouses(benchmark::State& state) {
  static const Content content = loadContent(FARMISLE_CONTENT_DIR);
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game(store, clock, device, GameOptions{.seed = 1, .headless = true});
  game.setInstance<const Content>(&content);
  seedFactoriesAndHouses(store, game, content);
  game.loadSceneNow(kPlaySceneName, buildPlayScene);
  constexpr double kFrame = 1.0 / 60;
  for (int i = 0; i < 120; ++i) {
    clock.advance(kFrame);
    game.frame(kFrame);
  }
  for (auto _ : state) {
    clock.advance(kFrame);
    game.frame(kFrame);
  }
  int producing = 0, ordering = 0;
  for (NhaMay* f : game.group<NhaMay>()) producing += f->checkSanXuat ? 1 : 0;
  for (NhaDan* h : game.group<NhaDan>()) ordering += h->checkDonHang ? 1 : 0;
  state.counters["producing"] = producing;
  state.counters["orders"] = ordering;
}
BENCHMARK(BM_FrameFactoriesAndHouses)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace farmisle

BENCHMARK_MAIN();
