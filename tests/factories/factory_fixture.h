// A play scene past the tour with buildings already standing: the feed mill "nhathuongmai120"
// (and others on request) written into the save as a finished building and restored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/keys.h"
#include "factories/dialog_nha_may.h"
#include "factories/item_san_xuat.h"
#include "factories/nha_may.h"
#include "farming/farm_fixture.h"
#include "inventory/item_ref.h"
#include "world/building_template.h"
#include "world/placement_search.h"

namespace farmisle::testing {

// The farm fixture's content, restarts, notices and warehouse books, with buildings written
// into the save.
class FactoryFixture : public FarmFixture {
 protected:
  void open() { startWithContent(); }

  // A game past the tour at `level`, with the money and gold given.
  void play(int level = 10, int usd = 1000, int coin = 100) {
    open();
    leaveTutorial();
    store.setInt(keys::level, level);
    store.setInt(keys::kinhnghiemmax, 100000);
    store.setInt(keys::usd, usd);
    store.setInt(keys::coin, coin);
  }
  // Writes a finished building of a category and id into the save at the nearest free spot,
  // as number `count` of its id; `restart()` brings it onto the map.
  std::string saveBuilding(BuildingCategory c, int id, int count, Cell near = {26, 18}) {
    const BuildingLayout& l = buildingLayout(*game->the<const Content>(), c, id);
    auto spot = nearestFreeSpot(manager(), near, l.sizeX, l.sizeZ);
    EXPECT_TRUE(spot.has_value());
    // The spot stays taken for the next building written before the restart.
    for (int i = 0; i < l.sizeX; ++i)
      for (int j = 0; j < l.sizeZ; ++j) manager().cell(manager().myArray, spot->nx + i, spot->nz + j) = 1;
    std::string name = keys::buildingName(c, id, count);
    Vec2 p = manager().cellCornerWorld(spot->nx, spot->nz);
    store.setFloat(keys::x(name), p.x);
    store.setFloat(keys::y(name), p.y);
    store.setInt(keys::slnha(c, id), std::max(store.getInt(keys::slnha(c, id)), count + 1));
    store.setInt(keys::hoanthanhxay(name), 1);
    return name;
  }
  void restart() { open(); }
  // The feed mill, built and on the map.
  NhaMay& playWithMill(int level = 10, int usd = 1000, int coin = 100) {
    play(level, usd, coin);
    saveBuilding(BuildingCategory::NhaThuongMai, 12, 0);
    restart();
    return mill();
  }

  NhaMay& factoryNamed(const std::string& name) {
    Node* n = find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n->get<NhaMay>();
  }
  NhaMay& mill() { return factoryNamed("nhathuongmai120"); }
  DialogNhaMay& dialog() { return *game->the<DialogNhaMay>(); }

  // ---- the warehouse's books
  // Sets a count, the load following it.
  void stock(ItemRef item, int n) {
    store.setInt(keys::slkho, store.getInt(keys::slkho) - store.getInt(countKey(item)) + n);
    store.setInt(countKey(item), n);
  }

  // Drags recipe row `row` of the open dialog onto slot `slot`, as a finger would.
  void dragRecipe(const std::string& row, int slot = 0) {
    Node* from = find("DialogNhaMay/" + row);
    ASSERT_NE(from, nullptr) << row;
    Vec2 a = from->worldPosition();
    Vec2 b = find("DialogNhaMay/slot" + std::to_string(slot))->worldPosition();
    game->input().move(a);
    game->input().press(a);
    frames(1);
    for (int s = 1; s <= 20; ++s) {
      game->input().move(lerp(a, b, static_cast<float>(s) / 20));
      frames(1);
    }
    game->input().release(b);
    frames(1);
  }
};

}  // namespace farmisle::testing
