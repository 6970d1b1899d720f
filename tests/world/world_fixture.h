// A play scene past the tutorial, with a player's hands: buying from the shop, holding and
// dragging buildings with pointer events, and the placement bar.
#pragma once

#include <string>

#include "core/keys.h"
#include "shop/dialog_shop.h"
#include "shop/item_shop.h"
#include "shop/shop_panel.h"
#include "support/game_fixture.h"
#include "world/grid_object.h"
#include "world/placement_search.h"

namespace farmisle::testing {

class WorldFixture : public GameFixture {
 protected:
  // A game past the tour, with room to spend.
  void play(int level = 10, int usd = 100000, int coin = 100) {
    startGame();
    leaveTutorial();
    store.setInt(keys::level, level);
    store.setInt(keys::kinhnghiemmax, 100000);
    store.setInt(keys::usd, usd);
    store.setInt(keys::coin, coin);
    store.setInt(keys::sodanmax, 100000);
    startGame();
  }

  GridObject& building(const std::string& name) {
    Node* n = game->scene().find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n->get<GridObject>();
  }
  bool exists(const std::string& name) { return game->scene().find(name) != nullptr; }
  Cell cellOf(const std::string& name) { return manager().cellAt(find(name)->worldPosition()); }
  int32_t at(Cell c) { return manager().cell(manager().myArray, c.nx, c.nz); }

  // Buys row `row` of shop tab `tab` as its button would (rows far down the list are out of
  // reach of a click without scrolling).
  GridObject* buy(int tab, int row) {
    auto* shop = game->the<DialogShop>();
    shop->mangShop[static_cast<size_t>(tab)]->rows[static_cast<size_t>(row)]->Click();
    frames(1);
    for (auto& c : game->scene().world().children())
      if (auto* g = c->get<GridObject>(); g && g->checkMove && !c->destroyed()) return g;
    return nullptr;
  }

  // Where a player presses to take hold of a building: the middle of its tap area.
  Vec2 grip(const Node& n) {
    Vec2 p = n.worldPosition();
    if (n.area) p = p + n.area->offset * n.worldScale();
    return game->camera().worldToScreen(p);
  }

  // Drags a lifted building with the pointer until its corner stands on cell c.
  void dragTo(const std::string& name, Cell c) {
    Node* n = find(name);
    ASSERT_NE(n, nullptr) << name;
    Vec2 from = grip(*n);
    Vec2 to = game->camera().worldToScreen(manager().cellCentreWorld(c.nx, c.nz));
    game->input().move(from);
    game->input().press(from);
    frames(1);
    for (int s = 1; s <= 12; ++s) {
      game->input().move(lerp(from, to, static_cast<float>(s) / 12));
      frames(1);
    }
    game->input().release(to);
    frames(1);
  }

  // Presses on a building for `s` seconds without moving.
  void hold(const std::string& name, double s) {
    Vec2 p = grip(*find(name));
    game->input().move(p);
    game->input().press(p);
    seconds(s);
    game->input().release(p);
    frames(1);
  }

  // The nearest room for a building's footprint, away from cell `from`.
  Cell room(const GridObject& g, Cell from) {
    auto c = nearestFreeSpot(manager(), from, g.grid.sizeX, g.grid.sizeZ);
    EXPECT_TRUE(c.has_value());
    return c.value_or(Cell{});
  }

  // Drags the lifted building to free land near where it is and confirms it there.
  void placeAndConfirm(const std::string& name) {
    dragTo(name, room(building(name), cellOf(name)));
    click("DialogMove/btnYes");
  }

  std::string text(const std::string& path) {
    Node* n = find(path);
    return n && n->label ? n->label->text : "<none>";
  }
  // The text of the notice on the screen, if one is up.
  std::string notice() {
    Node* n = game->scene().find("ThongBao");
    return n && n->child(0) && n->child(0)->label ? n->child(0)->label->text : "";
  }
};

}  // namespace farmisle::testing
