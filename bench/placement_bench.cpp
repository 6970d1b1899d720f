// Cost of dragging a lifted building: a 4x4 building carried across 1,000 cells of the island,
// each step snapping to the pointer's cell, testing the 16 cells of its footprint and tinting
// it (the spot is taken along part of the way: the warehouse, the sea, the forest).
//
// One iteration is the whole drag of 1,000 cells; the target is 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "composition/play_scene.h"
#include "core/content/content.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"
#include "world/building_template.h"
#include "world/grid_object.h"

namespace farmisle {
namespace {

void BM_DragAcrossAThousandCells(benchmark::State& state) {
  static const Content content = loadContent(FARMISLE_CONTENT_DIR);
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game(store, clock, device, GameOptions{.seed = 1, .headless = true});
  game.setInstance<const Content>(&content);
  game.loadSceneNow(kPlaySceneName, buildPlayScene);
  Manager& m = *game.the<Manager>();

  BuildingLayout layout;
  layout.sizeX = layout.sizeZ = 4;
  layout.pictures = {"emoji:1F3EC"};
  Node* n = game.scene().world().addChild("nhathuongmai00");
  n->setWorldPosition(m.cellCornerWorld(20, 10));
  GridObject* g = buildBuilding(*n, m, layout, 2, 0);
  game.frame(1.0 / 60);
  g->BeginMove();

  // A path through 1,000 cells, row after row (nx 10..49, nz 8..32).
  std::vector<PointerEvent> path;
  for (int nz = 8; nz < 33; ++nz)
    for (int i = 0; i < 40; ++i) {
      int nx = nz % 2 == 0 ? 10 + i : 49 - i;
      PointerEvent e;
      e.world = m.cellCentreWorld(nx, nz);
      path.push_back(e);
    }

  int taken = 0;
  for (auto _ : state) {
    taken = 0;
    for (const PointerEvent& e : path) {
      g->onDrag(e);
      taken += g->taken();
    }
    benchmark::DoNotOptimize(taken);
  }
  state.counters["cells"] = static_cast<double>(path.size());
  state.counters["taken"] = taken;
}
BENCHMARK(BM_DragAcrossAThousandCells)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace farmisle

BENCHMARK_MAIN();
