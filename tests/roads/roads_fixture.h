// A play scene past the tour with a player's hand on the road tools: road mode on and off,
// taps on map cells (the camera is brought over the cell first) and the cars on the map.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "core/keys.h"
#include "roads/ob_duong.h"
#include "roads/oto_di.h"
#include "roads/ve_duong.h"
#include "support/game_fixture.h"

namespace farmisle::testing {

class RoadsFixture : public GameFixture {
 protected:
  // A game past the tour; `withIslandRoads` false removes the island's own roads first, so no
  // car comes at start.
  void play(bool withIslandRoads = false) {
    startGame();
    leaveTutorial();
    if (!withIslandRoads)
      for (const RoadLayout& r : shippedContent().island.roads) store.setInt(keys::huy(r.name), 1);
    startGame();
  }
  VeDuong& roads() { return *game->the<VeDuong>(); }

  void tapCell(int nx, int nz) {
    // A car's bubble over the cell would take the tap, as it would a player's: these taps lay
    // roads, so the bubbles are put away first.
    for (OtoDi* car : cars())
      if (car->icon) car->icon->setActive(false);
    game->camera().position = manager().cellCentreWorld(nx, nz);
    Vec2 p = game->camera().worldToScreen(manager().cellCentreWorld(nx, nz));
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(2);  // a car asked for by the tile comes a frame after it
  }
  void roadMode() { click("BatTatVeDuong"); }
  // Free land in the starting area, before the warehouse, on which no building's picture
  // stands (a tap there would be the building's): x 23..28, z 13..22.
  static std::vector<std::pair<int, int>> freeBlock(int rows = 10) {
    std::vector<std::pair<int, int>> out;
    for (int z = 13; z < 13 + rows; ++z)
      for (int x = 23; x <= 28; ++x) out.push_back({x, z});
    return out;
  }
  void lay(const std::vector<std::pair<int, int>>& cells) {
    for (auto [x, z] : cells) tapCell(x, z);
  }

  std::vector<OtoDi*> cars() {
    std::vector<OtoDi*> out;
    for (const auto& n : game->scene().world().children())
      if (!n->destroyed())
        if (auto* o = n->get<OtoDi>(); o && !o->removed()) out.push_back(o);
    return out;
  }
  int road(int x, int z) { return manager().cell(manager().mangDuong, x, z); }
  int taken(int x, int z) { return manager().cell(manager().myArray, x, z); }
  int carsHeld() {
    int n = 0;
    for (int v : manager().mangDuong) n += v == 2;
    return n;
  }
};

}  // namespace farmisle::testing
