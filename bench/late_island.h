// The late-game island the benchmarks stand on, written into a save the way the game writes
// a player's and then restored by loading the play scene: a past-the-tour game with
// `buildings` extra buildings spread over the map, two in five of them field plots growing a
// crop, one in five under construction, the rest built houses, shops, community buildings
// and decorations (at 300: 120 plots growing and 60 constructions, each with its one-second
// tick).
#pragma once

#include <string>
#include <vector>

#include "composition/play_scene.h"
#include "core/building_category.h"
#include "core/content/content.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/store/save_store.h"

namespace farmisle::bench {

inline size_t catalogueSize(const Content& c, BuildingCategory k) {
  switch (k) {
    case BuildingCategory::NhaDan:
      return c.nd.data.size();
    case BuildingCategory::NhaCongDong:
      return c.ncd.data.size();
    case BuildingCategory::NhaThuongMai:
      return c.ntm.data.size();
    case BuildingCategory::NhaDacBiet:
      return 1;  // field plots
    case BuildingCategory::TrangTri:
      return c.tt.data.size();
    case BuildingCategory::nhathuong:
      return 0;  // the island's own buildings are not bought
  }
  return 0;
}

// Every other cell both ways: up to 1,024 spots over the map (larger footprints overlap
// their neighbours a little).
inline std::vector<Vec2> buildingSpots(const Manager& m) {
  std::vector<Vec2> spots;
  for (int nz = 0; nz + 1 < m.sizeZ; nz += 2)
    for (int nx = 0; nx + 1 < m.sizeX; nx += 2) spots.push_back(m.cellCornerWorld(nx, nz));
  return spots;
}

// One more building of a kind in the save, standing at `at`, as the shop writes it; its name.
inline std::string saveBuilding(SaveStore& store, BuildingCategory kind, int id, Vec2 at) {
  std::string count = keys::slnha(kind, id);
  int j = store.getInt(count);
  store.setInt(count, j + 1);
  std::string name = keys::buildingName(kind, id, j);
  store.setFloat(keys::x(name), at.x);
  store.setFloat(keys::y(name), at.y);
  return name;
}

// Writes the late island into `store` (a new game is started in `game` first, so the save
// holds everything a real one does); the caller then loads the play scene to restore it.
inline void seedLateIsland(SaveStore& store, Game& game, const Content& content, int buildings) {
  game.loadSceneNow(kPlaySceneName, buildPlayScene);
  const Manager& m = *game.the<Manager>();
  const std::vector<Vec2> spots = buildingSpots(m);
  const int32_t now = m.TimeThuc();
  game.close();
  store.deleteKey(keys::huongdan);
  store.setString(keys::tutorial_start, "false");
  constexpr BuildingCategory kBuilt[] = {BuildingCategory::NhaDan, BuildingCategory::NhaThuongMai,
                                         BuildingCategory::NhaCongDong, BuildingCategory::TrangTri};
  int built = 0;
  for (int k = 0; k < buildings; ++k) {
    // Per five: two plots, one construction, two built.
    const int slot = k % 5;
    BuildingCategory kind =
        slot < 2 ? BuildingCategory::NhaDacBiet : kBuilt[static_cast<size_t>(slot == 2 ? k / 5 : built++) % 4];
    int id = static_cast<int>((k / 5) % catalogueSize(content, kind));
    std::string name = saveBuilding(store, kind, id, spots[static_cast<size_t>(k) % spots.size()]);
    if (slot == 2) {
      store.setInt(keys::timexay(name), 100000);
      store.setInt(keys::tongtimexay(name), 100000);
      store.setInt(keys::timethoat(name), now);
      continue;
    }
    store.setInt(keys::hoanthanhxay(name), 1);
    if (kind == BuildingCategory::NhaDacBiet) {
      store.setInt(keys::idcay(name), static_cast<int>(static_cast<size_t>(k) % content.ns.data.size()));
      store.setInt(keys::time(name), 100000);
      store.setInt(keys::timethuc(name), now);
    }
  }
}

}  // namespace farmisle::bench
