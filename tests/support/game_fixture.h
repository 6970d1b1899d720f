// A game for unit tests: a Game on a MemoryStore with a fake device clock and a fixed device,
// the shipped content and translations, the play scene built as after the loading screen,
// and frames of 1/60 s that move the clock with them. Presses go through the input router,
// as a player's would.
//
//   struct MyTest : GameFixture {};
//   TEST_F(MyTest, Something) {
//     startGame();            // a new game (the tutorial has begun)
//     leaveTutorial();        // ... or play as after it
//     click("dialogLenLV/DongLenlv");
//     seconds(2);
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "composition/play_scene.h"
#include "core/content/content.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"
#include "rewards/gift_rules.h"
#include "ui/language/translation_table.h"

namespace farmisle::testing {

inline const Content& shippedContent() {
  static const Content c = loadContent(FARMISLE_CONTENT_DIR);
  return c;
}

inline const TranslationTable& shippedTranslations() {
  static const TranslationTable t = TranslationTable::load(std::string(FARMISLE_CONTENT_DIR) + "/translations.json");
  return t;
}

class GameFixture : public ::testing::Test {
 protected:
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  GameOptions options{.seed = 1};
  std::unique_ptr<Game> game;

  static constexpr double kFrame = 1.0 / 60.0;

  ~GameFixture() override {
    if (game) game->close();
  }

  // A new Game (closing the last one) showing the scene `build` makes, after one frame.
  void startScene(const std::string& name, const std::function<void(Game&)>& build) {
    if (game) game->close();
    game = std::make_unique<Game>(store, clock, device, options);
    game->setInstance<const Content>(&shippedContent());
    game->setInstance<const Texts>(&shippedTranslations());
    game->loadSceneNow(name, build);
    frames(1);
  }
  // The play scene, as after the loading screen (a new game starts its tutorial).
  void startGame() { startScene(kPlaySceneName, buildPlayScene); }
  // Plays on as a player who has finished the tutorial and taken today's daily gift (so no
  // dialog covers the island at the next start).
  void leaveTutorial() {
    store.deleteKey(keys::huongdan);
    store.setString(keys::tutorial_start, "false");
    store.setInt(keys::ngaynhanqua, claimDate(clock.now()));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance(kFrame);
      game->frame(kFrame);
    }
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  Manager& manager() { return *game->the<Manager>(); }
  Node* find(const std::string& path) { return game->scene().findPath(path); }

  // The screen point a player would press to reach a node.
  Vec2 screenPoint(const Node& n) {
    return n.space() == Space::Overlay ? n.worldPosition() : game->camera().worldToScreen(n.worldPosition());
  }
  // A quick press and release on the node, failing the test if something covers it.
  void click(const std::string& path) {
    Node* n = find(path);
    ASSERT_NE(n, nullptr) << "no object " << path;
    ASSERT_TRUE(n->shown()) << path << " is hidden";
    Vec2 p = screenPoint(*n);
    Node* hit = game->input().hitTest(p);
    ASSERT_TRUE(hit && (hit == n || hit->isDescendantOf(n)))
        << path << " is covered by " << (hit ? hit->path() : "nothing");
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  }
};

}  // namespace farmisle::testing
