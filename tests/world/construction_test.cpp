// Construction: the countdown and its price, finishing with gold or a video, the resume after
// the game was closed, the short builds of the tour, and what each category does at the end.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

#include "platform/ads/ads_service.h"
#include "ui/widgets/widgets.h"
#include "world/building_installers.h"
#include "world/construction_listener.h"
#include "world/site_panel.h"
#include "world_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// Being a Behaviour lets an installer attach it to a building's node, where construction finds it
// as a listener. The two counters tell which of the two endings was announced, and how often.
struct Heard : Behaviour, ConstructionListener {
  int batdauCalls = 0, rdYeuCauCalls = 0;
  void batdau() override { ++batdauCalls; }
  void rdYeuCau() override { ++rdYeuCauCalls; }
};

// Keeps the callback of a requested video instead of answering it, so the test decides when the
// video ends and whether it was watched. The callback stays in pending until another request
// replaces it.
struct FakeAds : AdsService {
  bool loaded = true;
  std::function<void(bool)> pending;
  void ShowInterstitial() override {}
  void ShowRewardedAd(std::function<void(bool)> cb) override { pending = std::move(cb); }
  bool rewardedAdLoaded() const override { return loaded; }
};

struct Construction : WorldFixture {
  // A house of row `row` confirmed with `t` seconds of construction.
  GridObject& house(int t, int row = 0) {
    // The key without a name sets the length of the build about to start; the key with a
    // building's name holds that building's own remaining time. It therefore has to be written
    // before the purchase.
    store.setInt(keys::timexay, t);
    GridObject* g = buy(0, row);
    EXPECT_NE(g, nullptr);
    std::string name = g->name();
    placeAndConfirm(name);
    return building(name);
  }
  float barOf(const std::string& name) { return ui::barAmount(*find(name + "/thanhxay")); }
};

}  // namespace

TEST_F(Construction, TheCountdownAndThePriceFollowTheTimeLeft) {
  play();
  struct {
    int row, time;
    const char *countdown, *price, *next;
  } cases[] = {{0, 59, "0m 59s", "1", "0m 58s"}, {1, 60, "1m 0s", "2", "0m 59s"}, {3, 100, "1m 40s", "2", "1m 39s"}};
  for (auto& c : cases) {
    GridObject& g = house(c.time, c.row);
    const std::string n = g.name();
    EXPECT_EQ(text(n + "/txtTime"), c.countdown) << n;
    EXPECT_EQ(text(n + "/txtGia"), c.price) << n;
    EXPECT_FLOAT_EQ(barOf(n), 0);
    EXPECT_EQ(store.getInt(keys::tongtimexay(n)), c.time);
    seconds(1);
    EXPECT_EQ(text(n + "/txtTime"), c.next) << n;
    EXPECT_EQ(store.getInt(keys::timexay(n)), c.time - 1);
    EXPECT_EQ(store.getInt(keys::timethoat(n)), manager().TimeThuc());
    EXPECT_NEAR(barOf(n), 1.0f / static_cast<float>(c.time), 1e-6);
    // Its gold button shows, unless its panel stands behind a nearer one it meets.
    EXPECT_NE(find(n + "/DungVangXayNhanh")->shown(), find(n)->get<SitePanel>()->compact) << n;
  }
}

TEST_F(Construction, ATimeOfTEndsTSecondsLater) {
  play();
  GridObject& g = house(5);
  // The countdown moves in whole seconds: after 4.9 s four ticks have run and 1 s is shown. The
  // next 0.2 s crosses the fifth.
  seconds(4.9);
  EXPECT_FALSE(g.checkHoanThanh);
  EXPECT_EQ(text("nhadan00/txtTime"), "0m 1s");
  seconds(0.2);
  EXPECT_TRUE(g.checkHoanThanh);
  EXPECT_EQ(store.getInt(keys::hoanthanhxay("nhadan00")), 1);
  // The three timer keys go away together once the finished mark is set, so a later start finds a
  // finished building and no timer to resume.
  EXPECT_FALSE(store.hasKey(keys::timexay("nhadan00")));
  EXPECT_FALSE(store.hasKey(keys::tongtimexay("nhadan00")));
  EXPECT_FALSE(store.hasKey(keys::timethoat("nhadan00")));
  EXPECT_TRUE(find("nhadan00/nha")->shown());
  EXPECT_FALSE(find("nhadan00/congtrinh")->shown());
  // The site's panel under mapCanvas carries the building's name, so the path tells it apart from
  // the building itself.
  EXPECT_FALSE(find("mapCanvas/nhadan00")->shown());
}

TEST_F(Construction, GoldFinishesForOnePerWholeMinuteLeftPlusOne) {
  play(10, 100000, 1);
  GridObject& g = house(100);  // 1m 40s: two gold
  click("nhadan00/DungVangXayNhanh");
  EXPECT_EQ(notice(), "Not enough coin");
  // A refused payment takes nothing, not even the one coin there is.
  EXPECT_EQ(store.getInt(keys::coin), 1);
  EXPECT_FALSE(g.checkHoanThanh);
  EXPECT_TRUE(find("nhadan00/congtrinh")->shown());

  // Exactly the price is enough, and leaves 0.
  store.setInt(keys::coin, 2);
  click("nhadan00/DungVangXayNhanh");
  EXPECT_EQ(store.getInt(keys::coin), 0);
  // The finished picture replaces the site on payment, before the second that follows has passed.
  EXPECT_TRUE(find("nhadan00/nha")->shown());
  EXPECT_FALSE(find("nhadan00/congtrinh")->shown());
  seconds(1);
  EXPECT_TRUE(g.checkHoanThanh);
  EXPECT_EQ(store.getInt(keys::hoanthanhxay("nhadan00")), 1);
}

// Payment and result have to be saved together: closed straight after paying, the game must come
// back with the building finished and not with the coins gone and the timer still running.
TEST_F(Construction, AFinishPaidWithGoldOrAVideoSurvivesAnImmediateClose) {
  for (bool video : {false, true}) {
    store.deleteAll();
    play(10, 100000, 8);
    FakeAds ads;
    // The fake lives for one pass of the loop; the game that was given it is closed before the
    // pass ends.
    game->setInstance<AdsService>(&ads);
    house(100);
    seconds(5);
    if (video) {
      // The video button checks for a loaded video as frames run, so it needs one before it can be
      // clicked.
      frames(1);
      click("nhadan00/HouseAdsButton");
      ASSERT_TRUE(ads.pending);
      ads.pending(true);
    } else {
      click("nhadan00/DungVangXayNhanh");
    }
    game->close();  // in the same frame: no tick has run since the payment
    startGame();
    GridObject& g = building("nhadan00");
    EXPECT_TRUE(g.checkHoanThanh) << video;
    EXPECT_EQ(store.getInt(keys::hoanthanhxay("nhadan00")), 1) << video;
    EXPECT_FALSE(store.hasKey(keys::timexay("nhadan00"))) << video;
    EXPECT_TRUE(find("nhadan00/nha")->shown()) << video;
    EXPECT_FALSE(find("nhadan00/congtrinh")->shown()) << video;
    // After 5 s there are 95 s left, 1m 35s, which costs 2: 8 coins become 6. The video costs
    // none.
    EXPECT_EQ(store.getInt(keys::coin), video ? 8 : 6) << video;
  }
}

TEST_F(Construction, TimePassesWhileTheGameIsClosed) {
  // Being away for exactly the remaining 80 s already finishes the build, and a longer absence
  // gives the same result with nothing left over.
  struct {
    int closed;
    bool finished;
    int left;
  } cases[] = {{30, false, 50}, {80, true, 0}, {500, true, 0}};
  for (auto& c : cases) {
    store.deleteAll();
    play();
    house(80);
    game->close();
    // The clock moves with no game running, so the time can be accounted for only by the start
    // that follows.
    clock.advance(c.closed);
    startGame();
    GridObject& g = building("nhadan00");
    EXPECT_EQ(g.checkHoanThanh, c.finished) << c.closed;
    EXPECT_EQ(store.hasKey(keys::hoanthanhxay("nhadan00")), c.finished) << c.closed;
    EXPECT_EQ(store.hasKey(keys::timexay("nhadan00")), !c.finished) << c.closed;
    if (c.finished) {
      EXPECT_TRUE(find("nhadan00/nha")->shown());
      EXPECT_FALSE(find("nhadan00/congtrinh")->shown());
      continue;
    }
    EXPECT_EQ(g.time, c.left);
    // The original length survives the restart while the remaining time shrinks, so the bar goes
    // on from 30 of 80 and does not start again at 0.
    EXPECT_EQ(g.timegoc, 80);
    EXPECT_EQ(text("nhadan00/txtTime"), "0m 50s");
    EXPECT_FALSE(find("nhadan00/nha")->shown());
    EXPECT_TRUE(find("mapCanvas/nhadan00")->shown());
    seconds(50.1);
    EXPECT_TRUE(g.checkHoanThanh);
  }
}

// A saved clock edited to the ends of the range cannot overflow into a timer longer than
// the building's own.
TEST_F(Construction, AnEditedSavedClockCannotLengthenTheTimer) {
  for (int32_t saved : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    store.deleteAll();
    play();
    house(80);
    game->close();
    // Written after the close, so the game's own last save cannot replace it.
    store.setInt(keys::timethoat("nhadan00"), saved);
    startGame();
    GridObject& g = building("nhadan00");
    // Either end of the range may finish the build or leave it whole; what is fixed is that the
    // remaining time stays between 0 and the build's 80 s.
    EXPECT_GE(g.time, 0) << saved;
    EXPECT_LE(g.time, 80) << saved;
  }
}

// Time closed counts by the wall clock whatever the calendar does: a build started in June
// finishes over a 223-day absence across New Year, and setting the clock back 9 months (or an
// hour) finishes nothing.
TEST_F(Construction, TimeClosedCountsByTheWallClock) {
  struct {
    const char* what;
    LocalTime from, to;
    bool finished;
  } cases[] = {
      {"away 223 days", makeLocalTime(2026, 6, 10, 12, 0, 0), makeLocalTime(2027, 1, 19, 12, 0, 0), true},
      {"clock back 9 months", makeLocalTime(2026, 12, 20, 12, 0, 0), makeLocalTime(2026, 3, 20, 12, 0, 0), false},
      {"clock back an hour", makeLocalTime(2026, 12, 20, 12, 0, 0), makeLocalTime(2026, 12, 20, 11, 0, 0), false},
  };
  for (auto& c : cases) {
    store.deleteAll();
    clock.set(c.from);
    play();
    house(600);
    seconds(2);
    game->close();
    clock.set(c.to);
    startGame();
    GridObject& g = building("nhadan00");
    EXPECT_EQ(g.checkHoanThanh, c.finished) << c.what;
    if (!c.finished) {
      // Two of the 600 s were played, so about 598 remain; the margin allows for a few ticks
      // around the restart.
      EXPECT_GE(g.time, 590) << c.what;
    }
  }
}

TEST_F(Construction, DuringTheTourABuildingTakesThreeSecondsItsBarAlmostFull) {
  startGame();
  store.setInt(keys::huongdan, 19);
  buy(0, 0);
  placeAndConfirm("nhadan00");
  GridObject& g = building("nhadan00");
  EXPECT_EQ(g.time, 3);
  EXPECT_EQ(g.timegoc, 100);
  // The remaining 3 s are measured against a total of 100, so the bar starts at 97 of 100.
  EXPECT_NEAR(barOf("nhadan00"), 0.97f, 1e-6);
  // The shared key holds 110, not the 3 s this build is given.
  EXPECT_EQ(store.getInt(keys::timexay), 110);
  seconds(3.1);
  EXPECT_TRUE(g.checkHoanThanh);
}

TEST_F(Construction, EachCategoryEndsItsOwnWay) {
  play();
  Heard* houseEars = nullptr;
  Heard* garageEars = nullptr;
  auto* inst = game->the<BuildingInstallers>();
  inst->add(GridObject::Loai::nhadan, BuildingInstallers::kAnyId,
            [&houseEars](Node& n, GridObject&) { houseEars = n.add<Heard>(); });
  inst->add(GridObject::Loai::nhadacbiet, 1, [&garageEars](Node& n, GridObject&) { garageEars = n.add<Heard>(); });
  for (auto [tab, row, name] : {std::tuple{0, 0, "nhadan00"}, {1, 0, "nhacongdong00"}, {3, 5, "nhadacbiet10"}}) {
    store.setInt(keys::timexay, 3);
    buy(tab, row);
    placeAndConfirm(name);
  }
  ASSERT_NE(houseEars, nullptr);
  ASSERT_NE(garageEars, nullptr);
  EXPECT_FALSE(find("nhacongdong00/extra")->shown());
  seconds(6);
  EXPECT_EQ(houseEars->batdauCalls, 1);
  EXPECT_EQ(houseEars->rdYeuCauCalls, 0);
  EXPECT_EQ(garageEars->rdYeuCauCalls, 1);
  EXPECT_EQ(garageEars->batdauCalls, 0);
  EXPECT_TRUE(find("nhacongdong00/extra")->shown());
  EXPECT_TRUE(find("nhacongdong00/extra/khoa")->shown());
  EXPECT_TRUE(find("nhadacbiet10/extra")->shown());
  EXPECT_FALSE(find("nhadan00/extra")->shown());

  // Finished while the game was closed: only the keys change; nothing is told.
  store.setInt(keys::timexay, 10);
  buy(0, 1);
  placeAndConfirm("nhadan01");
  game->close();
  clock.advance(60);
  houseEars = nullptr;
  startGame();
  game->the<BuildingInstallers>()->add(GridObject::Loai::nhadan, 0,
                                       [&houseEars](Node& n, GridObject&) { houseEars = n.add<Heard>(); });
  frames(1);
  EXPECT_EQ(store.getInt(keys::hoanthanhxay("nhadan01")), 1);
  ASSERT_NE(houseEars, nullptr);
  EXPECT_EQ(houseEars->batdauCalls, 0);
}

TEST_F(Construction, AWatchedVideoFinishesForFreeAndTheButtonNeedsAVideo) {
  play();
  FakeAds ads;
  ads.loaded = false;
  game->setInstance<AdsService>(&ads);
  GridObject& g = house(100);
  frames(1);
  EXPECT_FALSE(find("nhadan00/HouseAdsButton")->shown());
  // The button follows the ad service while the site is up: a video that loads later brings it out
  // at the next frame.
  ads.loaded = true;
  frames(1);
  ASSERT_TRUE(find("nhadan00/HouseAdsButton")->shown());
  click("nhadan00/HouseAdsButton");
  ASSERT_TRUE(ads.pending);
  ads.pending(false);  // skipped: nothing changes
  seconds(1);
  EXPECT_FALSE(g.checkHoanThanh);
  click("nhadan00/HouseAdsButton");
  ads.pending(true);
  // The building appears within the callback; no frame has to run first.
  EXPECT_TRUE(find("nhadan00/nha")->shown());
  seconds(1);
  EXPECT_TRUE(g.checkHoanThanh);
  // The coins are still the 100 the game began with.
  EXPECT_EQ(store.getInt(keys::coin), 100);
  // The tour offers no videos.
  house(100, 1);
  frames(1);
  EXPECT_TRUE(find("nhadan01/HouseAdsButton")->shown());
  store.setInt(keys::huongdan, 40);
  frames(1);
  EXPECT_FALSE(find("nhadan01/HouseAdsButton")->shown());
  // The ads object is a local of this test, so the game is closed while it still exists.
  game->close();
}

TEST_F(Construction, SitePanelsComeForwardWhenPressedAndKeepOutOfTheHudBand) {
  play();
  const std::string a = house(120, 0).name();
  GridObject* g = buy(0, 1);
  ASSERT_NE(g, nullptr);
  const std::string b = g->name();
  dragTo(b, room(*g, {cellOf(a).nx + 6, cellOf(a).nz}));  // well clear of the first
  click("DialogMove/btnYes");
  Node* canvas = find("mapCanvas");
  // Later children are drawn over earlier ones, so the last child of the canvas is the panel in
  // front.
  auto frontMost = [&] { return canvas->child(canvas->childCount() - 1)->name(); };
  EXPECT_EQ(frontMost(), b);  // the newest in front
  hold(a, 0.1);               // a press, not a lift
  EXPECT_FALSE(building(a).checkMove);
  EXPECT_EQ(frontMost(), a);

  // The camera brings the site up under the HUD: the panel moves below the building, never
  // into the HUD's band, and its buttons stay within reach; back down, it returns above.
  Camera& cam = game->camera();
  const Vec2 home = cam.position;
  Node* panel = find("mapCanvas/" + a);
  ASSERT_TRUE(panel->shown());
  // Screen y grows downward, so the rectangle's y is its top edge, the one that could run into the
  // HUD.
  auto top = [&] { return panel->worldRect().y; };
  auto siteY = [&] { return cam.worldToScreen(find(a + "/congtrinh")->worldPosition()).y; };
  EXPECT_LT(panel->worldPosition().y, siteY());
  bool below = false;
  for (int i = 0; i < 60; ++i) {
    // Lowering the camera raises the site on the screen. Sixty steps of 0.1 move it 6 units,
    // slowly enough to check the panel at every position on the way, including the frame where it
    // changes sides.
    cam.position.y -= 0.1f;
    frames(1);
    ASSERT_TRUE(panel->shown()) << i;
    EXPECT_GE(top(), SitePanel::kHudBand) << i;
    // Remembers whether the panel was under the building at some point, since it starts above and
    // the frame of the change is not fixed.
    below = below || panel->worldPosition().y > siteY();
  }
  EXPECT_TRUE(below);
  // Clicked with the camera still low, which shows that the moved panel can be used. It also
  // finishes this site, so a new one is needed to see the panel back above.
  click("mapCanvas/" + a + "/DungVangXayNhanh");
  EXPECT_TRUE(building(a).checkHoanThanh);
  GridObject& c = house(120, 2);
  cam.position = home;
  frames(1);
  EXPECT_LT(find("mapCanvas/" + c.name())->worldPosition().y,
            cam.worldToScreen(find(c.name() + "/congtrinh")->worldPosition()).y);
}

// Two sites side by side: where their panels meet, the nearer one keeps its name and buttons
// and the one behind shows its countdown alone, smaller; zoomed in until they part, both are
// whole again.
TEST_F(Construction, OfTwoMeetingSitePanelsTheNearerKeepsItsFace) {
  play();
  const std::string a = house(120, 0).name();
  GridObject* g = buy(0, 1);
  ASSERT_NE(g, nullptr);
  const std::string b = g->name();
  dragTo(b, room(*g, {cellOf(a).nx + 2, cellOf(a).nz}));
  click("DialogMove/btnYes");
  Camera& cam = game->camera();
  cam.position = (find(a)->worldPosition() + find(b)->worldPosition()) * 0.5f + Vec2{0, 1};
  cam.zoom = cam.minZoom;
  frames(2);
  Node* pa = find("mapCanvas/" + a);
  Node* pb = find("mapCanvas/" + b);
  ASSERT_TRUE(pa->shown() && pb->shown());
  Node* nearer = pa->localPosition.y > pb->localPosition.y ? pa : pb;
  Node* behind = nearer == pa ? pb : pa;
  EXPECT_TRUE(nearer->childNamed("txtTen")->shown());
  EXPECT_TRUE(nearer->childNamed("DungVangXayNhanh")->shown());
  EXPECT_FALSE(behind->childNamed("txtTen")->shown());
  EXPECT_FALSE(behind->childNamed("DungVangXayNhanh")->shown());
  EXPECT_TRUE(behind->childNamed("txtTime")->shown());
  EXPECT_LT(behind->localScale.x, nearer->localScale.x);
  for (int i = 0; i < 40 && !behind->childNamed("txtTen")->shown(); ++i) {
    cam.zoom = std::min(cam.maxZoom, cam.zoom * 1.15f);
    frames(1);
  }
  EXPECT_TRUE(behind->childNamed("txtTen")->shown());
  EXPECT_TRUE(nearer->childNamed("txtTen")->shown());
}

// A site panel rests while its site is hidden: lifted and put down again, the building's panel
// shows and follows the camera; once the building is finished it stays hidden.
TEST_F(Construction, ASitePanelComesBackWithItsSiteAndRestsOnceBuilt) {
  play();
  const std::string a = house(120, 0).name();
  frames(1);
  Node* panel = find("mapCanvas/" + a);
  ASSERT_TRUE(panel->shown());
  // Held for 1.1 s the building is lifted, where 0.1 s is just a press. The site is hidden while
  // lifted, and its panel with it.
  hold(a, 1.1);
  EXPECT_FALSE(panel->shown());
  frames(30);
  Cell home = cellOf(a);
  // Put down four cells away, so the panel has to return at the new place and not where it was.
  dragTo(a, room(building(a), {home.nx, home.nz + 4}));
  click("DialogMove/btnYes");
  seconds(0.5);
  ASSERT_TRUE(find(a + "/congtrinh")->shown());
  EXPECT_TRUE(panel->shown());
  Camera& cam = game->camera();
  const Vec2 before = panel->localPosition;
  cam.position.x += 0.5f;
  frames(1);
  EXPECT_NE(panel->localPosition.x, before.x);  // it follows the site on the screen

  click("mapCanvas/" + a + "/DungVangXayNhanh");
  ASSERT_TRUE(building(a).checkHoanThanh);
  frames(2);
  EXPECT_FALSE(panel->shown());
  // Once built, the panel's behaviour stops running, so no later frame can bring the panel back.
  EXPECT_FALSE(find(a)->get<SitePanel>()->updating());
  // A camera move made a working panel follow its site above; after the finish the same move must
  // leave it hidden.
  cam.position.x -= 0.5f;
  frames(1);
  EXPECT_FALSE(panel->shown());
}
