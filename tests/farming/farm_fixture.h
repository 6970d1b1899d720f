// A play scene for the farm and the warehouse: the game fixture with crop records that a
// test may change, a third field plot beside the two of the island, drags along several
// points as a finger would move, and the check that the warehouse load is the sum of all counts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farming/dialog_hat_giong.h"
#include "farming/dialog_time_cay.h"
#include "farming/install_farm.h"
#include "farming/odat.h"
#include "inventory/dialog_nha_kho.h"
#include "inventory/item_ref.h"
#include "inventory/stock.h"
#include "support/game_fixture.h"

namespace farmisle::testing {

class FarmFixture : public GameFixture {
 protected:
  std::unique_ptr<Content> content;  // a copy of the shipped content the test may change

  Content& editContent() {
    if (!content) content = std::make_unique<Content>(shippedContent());
    return *content;
  }

  // A game past its tutorial (the first start writes the new-game values, the second keeps them).
  void startFarm() {
    startWithContent();
    leaveTutorial();
    startWithContent();
  }
  void startWithContent() {
    if (!content) {
      startGame();
      return;
    }
    if (game) game->close();
    game = std::make_unique<Game>(store, clock, device, options);
    game->setInstance<const Content>(content.get());
    game->setInstance<const Texts>(&shippedTranslations());
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    frames(1);
  }
  // Closes the game and opens it again after `s` seconds of wall-clock time.
  void closeFor(double s) {
    game->close();
    clock.advance(s);
    startWithContent();
  }

  // Game time in quarter-second frames, for long growth where no pointer moves.
  void quickSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) {
      clock.advance(0.25);
      game->frame(0.25);
    }
  }

  // ---- objects
  Odat& plot(const std::string& name) {
    Node* n = find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n->get<Odat>();
  }
  // A bought plot beside the island's two, as the shop and placement leave it.
  Odat& buyThirdPlot() {
    Manager& m = manager();
    Node* n = m.spawnBuilding(BuildingCategory::NhaDacBiet, 0, "nhadacbiet02",
                              m.node().worldPosition() + m.NodeToLocalPos(29, 11));
    installFieldPlot(*n, m);
    frames(1);
    return *n->get<Odat>();
  }
  DialogHatGiong& bar() { return *game->the<DialogHatGiong>(); }
  DialogTimeCay& timer() { return *game->the<DialogTimeCay>(); }
  DialogNhaKho& kho() { return *game->the<DialogNhaKho>(); }

  // ---- the pointer
  Vec2 screenOf(Vec2 world) { return game->camera().worldToScreen(world); }
  Vec2 plotPoint(const std::string& name) { return screenOf(plot(name).cropPoint()); }
  Vec2 overlayPoint(const std::string& path) {
    Node* n = find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? n->worldPosition() : Vec2{};
  }
  // A tap on a plot's soil.
  void tapPlot(const std::string& name) {
    Vec2 p = plotPoint(name);
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  }
  // Presses at the first point, moves through the others in steps of a few pixels, releases.
  void dragThrough(const std::vector<Vec2>& points) {
    game->input().move(points.front());
    game->input().press(points.front());
    frames(1);
    Vec2 at = points.front();
    for (size_t k = 1; k < points.size(); ++k) {
      Vec2 to = points[k];
      int steps = std::max(1, static_cast<int>(distance(at, to) / 12));
      for (int s = 1; s <= steps; ++s) {
        game->input().move(lerp(at, to, static_cast<float>(s) / static_cast<float>(steps)));
        frames(1);
      }
      at = to;
    }
    game->input().release(at);
    frames(1);
  }

  // ---- what the player reads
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

  // ---- the warehouse's books
  int countOf(ItemRef item) { return store.getInt(countKey(item)); }
  // Puts n units into storage as a harvest or a factory would.
  void stockUp(ItemRef item, int n) { ASSERT_TRUE(Stock(*game).putIn(item, n)); }
  int sumOfCounts() {
    int sum = 0;
    for (ItemRef r : warehouseOrder(*game->the<const Content>())) sum += countOf(r);
    return sum;
  }
  void expectLoadIsSum(const char* after) { EXPECT_EQ(store.getInt(keys::slkho), sumOfCounts()) << "after " << after; }
};

}  // namespace farmisle::testing
