// A play scene past the tour with built trade buildings restored from the save, as after a
// restart: a community house or a garage standing finished on free land.
#pragma once

#include <string>

#include "core/keys.h"
#include "world/world_fixture.h"

namespace farmisle::testing {

class TradeFixture : public WorldFixture {
 protected:
  // Saves a building of the category and id standing at cell c (built unless `site` seconds
  // of construction are left, counted from now); it comes up at the next start.
  std::string standing(BuildingCategory category, int id, Cell c, int site = 0) {
    int count = store.getInt(keys::slnha(category, id));
    std::string name = keys::buildingName(category, id, count);
    store.setInt(keys::slnha(category, id), count + 1);
    Vec2 p = manager().cellCornerWorld(c.nx, c.nz);
    store.setFloat(keys::x(name), p.x);
    store.setFloat(keys::y(name), p.y);
    if (site > 0) {
      store.setInt(keys::timexay(name), site);
      store.setInt(keys::tongtimexay(name), site);
      store.setInt(keys::timethoat(name), manager().TimeThuc());
    } else {
      store.setInt(keys::hoanthanhxay(name), 1);
    }
    return name;
  }
  // Closes the game for `s` seconds and opens it again.
  void closeFor(double s) {
    game->close();
    game.reset();
    clock.advance(s);
    startGame();
  }
  // A press and release on a node at its tap area's middle, the camera over it.
  void tapMap(Node& n) {
    Vec2 p = n.worldPosition() + (n.area ? n.area->offset : Vec2{0, 0});
    game->camera().position = p;
    frames(1);
    Vec2 s = game->camera().worldToScreen(p);
    game->input().move(s);
    game->input().press(s);
    frames(2);
    game->input().release(s);
    frames(1);
  }
  int tool(int id) { return store.getInt(keys::slvpoto(id)); }
};

}  // namespace farmisle::testing
