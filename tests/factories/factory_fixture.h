// A play scene past the tour with buildings already standing: the feed mill "nhathuongmai120"
// (and others on request) written into the save as a finished building and restored, content
// a test may change, and the warehouse's books.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/keys.h"
#include "factories/dialog_nha_may.h"
#include "factories/item_san_xuat.h"
#include "factories/nha_may.h"
#include "inventory/item_ref.h"
#include "support/game_fixture.h"
#include "world/building_template.h"
#include "world/placement_search.h"

namespace farmisle::testing {

class FactoryFixture : public GameFixture {
 protected:
  std::unique_ptr<Content> content;

  Content& editContent() {
    if (!content) content = std::make_unique<Content>(shippedContent());
    return *content;
  }
  void open() {
    if (game) game->close();
    game = std::make_unique<Game>(store, clock, device, options);
    game->setInstance<const Content>(content ? content.get() : &shippedContent());
    game->setInstance<const TranslationTable>(&shippedTranslations());
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    frames(1);
  }
  void closeFor(double s) {
    game->close();
    clock.advance(s);
    open();
  }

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
  void stock(ItemRef item, int n) {
    store.setInt(keys::slkho, store.getInt(keys::slkho) - store.getInt(countKey(item)) + n);
    store.setInt(countKey(item), n);
  }
  int countOf(ItemRef item) { return store.getInt(countKey(item)); }
  int sumOfCounts() {
    int sum = 0;
    for (ItemRef r : warehouseOrder(*game->the<const Content>())) sum += countOf(r);
    return sum;
  }
  void expectLoadIsSum(const char* after) { EXPECT_EQ(store.getInt(keys::slkho), sumOfCounts()) << "after " << after; }

  // The texts of the notices on screen now.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (Node* n : game->scene().findAll("ThongBao"))
      if (!n->destroyed() && n->child(0) && n->child(0)->label) out.push_back(n->child(0)->label->text);
    return out;
  }
  std::string text(const std::string& path) {
    Node* n = find(path);
    return n && n->label ? n->label->text : "<none>";
  }

  // Game time in quarter-second frames, for long production where no pointer moves.
  void quickSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) {
      clock.advance(0.25);
      game->frame(0.25);
    }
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
