// Reward fly-ins: the curved path, the speed-up, payment on landing and only once, the
// warehouse icon's attention wobble.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/feature_hooks.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "platform/app_lifecycle.h"
#include "platform/overlay_order.h"
#include "platform/store/sqlite_store.h"
#include "support/game_fixture.h"
#include "ui/flyins/icon_kho_animation.h"
#include "ui/flyins/recieve_coin.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

struct CounterProbe : Behaviour, WarehouseCounter {
  int calls = 0;
  void HomeUpdate() override { ++calls; }
};

struct FlyIns : GameFixture {
  void SetUp() override {
    startGame();
    leaveTutorial();
  }
  std::vector<Node*> flying() { return game->scene().findAll("iconFly"); }
  RecieveCoin* fly(size_t k = 0) { return flying().at(k)->get<RecieveCoin>(); }
  Vec2 camera() { return game->camera().position; }
  Vec2 mapPointOf(const char* hud) { return game->camera().screenToWorld(find(hud)->worldPosition()); }
};

}  // namespace

TEST_F(FlyIns, MoneyIsPaidOnceWhenTheIconReachesItsCounter) {
  int usd = store.getInt(keys::usd);
  manager().iconFlyUsd(camera(), 50);
  frames(1);
  ASSERT_EQ(flying().size(), 1u);
  EXPECT_EQ(fly()->NumberCoinText->label->text, "x50");
  EXPECT_EQ(fly()->Coin->child(0)->sprite->picture, fly()->money);
  int frameCount = 0;
  while (!flying().empty() && frameCount < 600) {
    EXPECT_EQ(store.getInt(keys::usd), usd) << "paid before landing";
    frames(1);
    ++frameCount;
  }
  EXPECT_TRUE(flying().empty());
  EXPECT_EQ(store.getInt(keys::usd), usd + 50);
  EXPECT_EQ(manager().txtMoney->label->text, std::to_string(usd + 50));
  EXPECT_GT(find("imgUsd")->localScale.x, 1.0f);  // the counter bounces
  seconds(3);
  EXPECT_EQ(store.getInt(keys::usd), usd + 50);
  EXPECT_FLOAT_EQ(find("imgUsd")->localScale.x, 1.0f);
}

// Icons fly at the HUD's level: over the counters they fly to, under a dialog open on the
// screen (whether it opened before or after they took off) and under an ad's cover.
TEST_F(FlyIns, IconsFlyOverTheHudButUnderOpenDialogsAndAnAdCover) {
  manager().iconFlyUsd(camera(), 5);
  frames(1);
  click("btnSetting");
  ASSERT_TRUE(find("DialogSetting")->shown());
  manager().iconFlyCoin(camera(), 5);
  SimulatedAdOverlay::open(*game, AdFormat::Interstitial, "i-a", {3, 5}, {});
  frames(1);
  ASSERT_EQ(flying().size(), 2u);
  // Where each top-level subtree of the overlay comes in the drawing order.
  std::vector<const Node*> drawn;
  OverlayWalk(game->scene().overlay()).run([&](const Node& n) { drawn.push_back(&n); });
  auto place = [&](const Node* n) {
    while (n && n->parent() != &game->scene().overlay()) n = n->parent();
    return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
  };
  for (Node* f : flying()) {
    EXPECT_GT(place(f), place(find("GUI")));
    EXPECT_LT(place(f), place(find("DialogSetting")));
    EXPECT_LT(place(f), place(find("AdOverlay")));
  }
}

TEST_F(FlyIns, EachKindPaysItsOwnCounter) {
  int usd = store.getInt(keys::usd), coin = store.getInt(keys::coin);
  manager().iconFlyExp(camera(), 3);
  manager().iconFlyCoin(camera(), 7);
  manager().iconFlyCoin(camera() + Vec2{2, -1}, 5);
  seconds(6);
  EXPECT_TRUE(flying().empty());
  EXPECT_EQ(store.getInt(keys::kinhnghiem), 3);
  EXPECT_EQ(store.getInt(keys::coin), coin + 12);
  EXPECT_EQ(store.getInt(keys::usd), usd);
}

// Closing, loading another scene or going to the background lands every icon in the air at
// once: the reward is paid exactly once, and not again when the flight would have ended.
TEST_F(FlyIns, LeavingTheSceneOrTheForegroundPaysWhatIsInTheAirOnce) {
  enum class Leave { close, loadScene, background };
  for (Leave how : {Leave::close, Leave::loadScene, Leave::background}) {
    AppLifecycle app;
    game->setInstance<AppLifecycle>(&app);
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    frames(1);
    int coin = store.getInt(keys::coin), usd = store.getInt(keys::usd), exp = store.getInt(keys::kinhnghiem);
    manager().iconFlyCoin(camera(), 7);
    manager().iconFlyUsd(camera(), 30);
    manager().iconFlyExp(camera(), 2);
    manager().iconFlySanPham(camera(), 1, "emoji:1F33D");
    frames(5);
    if (how == Leave::close) game->close();
    if (how == Leave::loadScene) game->loadSceneNow(kPlaySceneName, buildPlayScene);
    if (how == Leave::background) app.enterBackground();
    const int h = static_cast<int>(how);
    EXPECT_EQ(store.getInt(keys::coin), coin + 7) << h;
    EXPECT_EQ(store.getInt(keys::usd), usd + 30) << h;
    EXPECT_EQ(store.getInt(keys::kinhnghiem), exp + 2) << h;
    if (how == Leave::close) startGame();
    if (how == Leave::background) {
      frames(1);
      EXPECT_TRUE(flying().empty());
      app.enterForeground();
    }
    seconds(4);
    EXPECT_EQ(store.getInt(keys::coin), coin + 7) << h;
    EXPECT_EQ(store.getInt(keys::usd), usd + 30) << h;
    EXPECT_EQ(store.getInt(keys::kinhnghiem), exp + 2) << h;
    game->close();
    game.reset();
    startGame();
  }
}

// A kill right after the background flush's commit finds the reward in the file.
TEST_F(FlyIns, AKillRightAfterTheBackgroundFlushKeepsTheReward) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("farmisle-flush-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto opened = SqliteStore::open((dir / "save.db").string());
    ASSERT_TRUE(opened.store);
    SaveStore& disk = *opened.store;
    AppLifecycle app;
    auto g = std::make_unique<Game>(disk, clock, device, options);
    g->setInstance<const Content>(&farmisle::testing::shippedContent());
    g->setInstance<const Texts>(&farmisle::testing::shippedTranslations());
    g->setInstance<AppLifecycle>(&app);
    g->loadSceneNow(kPlaySceneName, buildPlayScene);
    g->frame(kFrame);
    const int coin = disk.getInt(keys::coin);
    g->the<Manager>()->iconFlyCoin(g->camera().position, 9);
    for (int k = 0; k < 5; ++k) g->frame(kFrame);
    app.enterBackground();  // as the front end does: the listeners land the rewards, then the save is flushed
    disk.flush();
    // What a kill leaves: the files as they are now, copied while the game still holds them.
    fs::create_directories(dir / "killed");
    for (const char* f : {"save.db", "save.db-wal"})
      if (fs::exists(dir / f)) fs::copy_file(dir / f, dir / "killed" / f);
    auto reopened = SqliteStore::open((dir / "killed" / "save.db").string());
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->getInt(keys::coin), coin + 9);
    g.reset();
  }
  fs::remove_all(dir);
}

TEST_F(FlyIns, PathIsABezierToTheCounterRecomputedEveryFrame) {
  Vec2 from = camera() + Vec2{3, -2};
  manager().iconFlyCoin(from, 1);
  frames(1);
  RecieveCoin* f = fly();
  ASSERT_EQ(f->positionCoin.size(), 15u);
  Vec2 p0 = from;
  Vec2 p1 = game->camera().screenToWorld(game->camera().worldToScreen(from) + f->pointerLeft->localPosition);
  Vec2 p2 = mapPointOf("imgCoin");
  for (int k : {0, 7, 14}) {
    float t = static_cast<float>(k + 1) / 15, u = 1 - t;
    Vec2 want = p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
    EXPECT_NEAR(f->positionCoin[static_cast<size_t>(k)].x, want.x, 1e-3) << k;
    EXPECT_NEAR(f->positionCoin[static_cast<size_t>(k)].y, want.y, 1e-3) << k;
  }
  // The camera moves: the counter is somewhere else on the map, and the path bends after it.
  game->camera().position = game->camera().position + Vec2{4, 1};
  frames(1);
  Vec2 moved = mapPointOf("imgCoin");
  EXPECT_NEAR(f->positionCoin.back().x, moved.x, 1e-3);
  EXPECT_NEAR(f->positionCoin.back().y, moved.y, 1e-3);
}

TEST_F(FlyIns, SpeedRisesEveryThreeTenthsOfASecond) {
  // Far from its counter, so it is still flying.
  manager().iconFlyExp(camera() + Vec2{0, -30}, 1);
  frames(1);
  RecieveCoin* f = fly();
  EXPECT_FLOAT_EQ(f->speed, 2);
  seconds(0.31);
  EXPECT_FLOAT_EQ(f->speed, 4);
  seconds(0.3);
  EXPECT_FLOAT_EQ(f->speed, 6);
  // It never overshoots the point it heads for, and it keeps moving forward.
  Vec2 before = f->coinPosition();
  frames(1);
  EXPECT_GT(distance(before, f->coinPosition()), 0.0f);
  EXPECT_LE(distance(before, f->coinPosition()), f->speed / 60 + 1e-4);
}

TEST_F(FlyIns, SpeedingUpLandsSoonerThanAConstantFlight) {
  Vec2 from = camera() + Vec2{0, -12};
  manager().iconFlyExp(from, 1);
  frames(1);
  float pathLength = 0;
  Vec2 prev = from;
  for (Vec2 p : fly()->positionCoin) {
    pathLength += distance(prev, p);
    prev = p;
  }
  int n = 0;
  while (!flying().empty() && n < 1200) {
    frames(1);
    ++n;
  }
  double constant = pathLength / 2.0;  // at the starting speed throughout
  EXPECT_LT(n / 60.0, constant * 0.6);
  EXPECT_EQ(store.getInt(keys::kinhnghiem), 1);
}

TEST_F(FlyIns, GoodsKeepTheWarehouseIconMovingUntilThreeSecondsAfterTheLast) {
  auto* counter = find("GUI")->add<CounterProbe>();
  counter->registerInstance<WarehouseCounter>(counter);
  auto* anim = find("iconKho")->get<IconKhoAnimation>();
  ASSERT_NE(anim, nullptr);
  int slkho = store.getInt(keys::slkho);
  manager().iconFlySanPham(camera(), 1, "emoji:1F33D");
  frames(1);
  EXPECT_FALSE(anim->check);
  EXPECT_TRUE(manager().checkiconKho);
  EXPECT_EQ(fly()->Coin->child(0)->sprite->picture, "emoji:1F33D");
  seconds(1);
  manager().iconFlySanPham(camera(), 2, "emoji:1F955");
  frames(1);
  seconds(2.8);  // 3.8 s after the first, 2.8 s after the second
  EXPECT_FALSE(anim->check);
  EXPECT_TRUE(manager().checkiconKho);
  seconds(0.3);
  EXPECT_TRUE(anim->check);
  EXPECT_FALSE(manager().checkiconKho);
  EXPECT_EQ(counter->calls, 2);                 // each landing refreshes the storage counter
  EXPECT_EQ(store.getInt(keys::slkho), slkho);  // goods were counted by their caller
  seconds(1);
  EXPECT_FLOAT_EQ(find("iconKho")->localScale.x, 1.0f);
}
