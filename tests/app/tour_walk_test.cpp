// The tour's table walked from a new game by following the hand: at every step whose hand
// shows, its target is the table's, exists, shows and takes the press (nothing, the dimmer
// included, covers it); a player who opened what the step did not expect is shown the way
// back; and a building's drag hand strokes to where a copied stroke puts it down in view.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/follow_command.h"
#include "app/script_driver.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/store/memory_store.h"
#include "ui/guide/tour_hand.h"
#include "world/grid_object.h"
#include "world/placement_search.h"
#include "world/tour_drop_spot.h"

using namespace farmisle;

namespace {

struct TourWalk : ::testing::Test {
  FakeDeviceClock clock{makeLocalTime(2026, 6, 1, 8, 0, 0)};
  FixedDevice device;
  std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(FARMISLE_CONTENT_DIR));
  GameHost host{std::make_unique<MemoryStore>(), content, clock, device, GameOptions{3}};
  std::ostringstream out;
  ScriptDriver driver{host, clock, device, out};

  void SetUp() override { addFollowCommand(driver, host, out); }
  void run(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    ASSERT_EQ(driver.run(in, error), 0) << error << "\n" << out.str();
  }
  Game& game() { return host.game(); }
  Tutorial& tour() { return *game().the<Tutorial>(); }
  TourHand* hand() { return tour().obBanTay ? tour().obBanTay->get<TourHand>() : nullptr; }

  // Waits (up to 30 s of game time) until a hand or a guide shows.
  bool waitForHand() {
    for (int k = 0; k < 300 && tour().running(); ++k) {
      if (tour().hint().kind != Tutorial::Hint::Kind::None) return true;
      run("wait 0.1");
    }
    return false;
  }

  // The hand's target shows and a press at the hand reaches it.
  void expectReachable(int step) {
    TourHand* h = hand();
    ASSERT_NE(h, nullptr) << "step " << step;
    EXPECT_EQ(h->target, tour().targetOf(step)) << "step " << step;
    Node* n = game().scene().findPath(h->target);
    ASSERT_NE(n, nullptr) << "step " << step << ": " << h->target;
    EXPECT_TRUE(n->shown()) << "step " << step << ": " << h->target;
    EXPECT_TRUE(h->visible()) << "step " << step << ": " << h->target;
    Vec2 at;
    ASSERT_TRUE(h->targetPoint(at)) << "step " << step;
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x, kScreenWidth);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.y, kScreenHeight);
    if (n->space() == Space::Overlay) {
      Node* hit = game().input().hitTest(at);
      EXPECT_TRUE(hit && (hit == n || hit->isDescendantOf(n)))
          << "step " << step << ": " << h->target << " under " << (hit ? hit->path() : "nothing");
    } else {
      EXPECT_EQ(game().input().hitOverlay(at), nullptr) << "step " << step << ": the interface covers " << h->target;
    }
  }
};

}  // namespace

TEST_F(TourWalk, EveryStepsTargetIsTheTablesAndShowsUncoveredWhenItsHandDoes) {
  run("clock 2026-06-01 08:00:00\nlang en\nstart");
  std::set<int> checked;
  while (tour().running()) {
    ASSERT_TRUE(waitForHand()) << "no hand at step " << tour().step();
    if (!tour().running()) break;
    run("wait 1.2");  // the camera and the dialogs settle, the dimmer comes
    if (Node* lv = game().scene().find("dialogLenLV"); lv && lv->shown()) {
      run("follow");  // a level reached covers the hand: the player takes the gift first
      continue;
    }
    const int s = tour().step();
    const TourStep* row = Tutorial::stepOf(s);
    ASSERT_NE(row, nullptr);
    const bool handStep = row->hand == TourStep::Hand::Ui || row->hand == TourStep::Hand::Map ||
                          row->hand == TourStep::Hand::Drag || row->hand == TourStep::Hand::DialogDrag;
    if (handStep && tour().hint().kind != Tutorial::Hint::Kind::Guide && hand() && !checked.count(s)) {
      expectReachable(s);
      checked.insert(s);
    }
    run("follow");
  }
  EXPECT_EQ(game().store().getString(keys::tutorial_start), "false");
  for (int s = tour::kFirst; s <= tour::kLast; ++s) {
    TourStep::Hand h = Tutorial::stepOf(s)->hand;
    if (h == TourStep::Hand::Ui || h == TourStep::Hand::Map || h == TourStep::Hand::Drag ||
        h == TourStep::Hand::DialogDrag) {
      EXPECT_TRUE(checked.count(s)) << "step " << s << " showed no hand";
    }
  }
}

// A player who got another shop panel open before the dimmer came (the Decorate or the House
// panel at the step of the Special tab) is not left with a dimmed panel and no hand: the tour
// closes it and shows the shop's tab again; a list turned away from the row the hand wants
// (the shop's page, the seed bar) comes back to it.
TEST_F(TourWalk, APanelTheStepDidNotExpectIsClosedAndTheHandComesBack) {
  struct Case {
    const char* what;
    const char* tap;  // tapped before the dimmer
    int step;         // the step on screen then
  };
  for (const Case c : {Case{"Decorate at the tab", "DialogShop/ChonShop4", tour::kSpecialTab},
                       Case{"House at the tab", "DialogShop/ChonShop0", tour::kSpecialTab},
                       Case{"the page turned at the row", "ShopNhaDacBiet/btnNextandPre1", tour::kSpecialRow}}) {
    SCOPED_TRACE(c.what);
    run("clock 2026-06-01 08:00:00\nlang en\nstart\nfollow");  // a new game (a start inside the tour wipes it); the
                                                               // shop opens
    if (c.step == tour::kSpecialRow) run("follow");
    ASSERT_EQ(tour().step(), c.step);
    tour().removeCoponent();  // as in the moment before the dimmer comes
    run(std::string("click ") + c.tap);
    run("wait 0.3");
    ASSERT_NE(hand(), nullptr);
    EXPECT_FALSE(hand()->visible()) << "the tap took the target away";
    run("wait 2");
    ASSERT_EQ(tour().step(), c.step);
    expectReachable(c.step);
    run("follow");
    EXPECT_EQ(tour().step(), c.step + 1);
  }
}

// A bought building's drag hand strokes from it to a free spot that fits it, in open view: a
// player who copies the stroke with a finger (pressing where the hand starts, letting go where
// it ends) sets it down there with the tick enabled, the tour moves on, and once confirmed the
// building takes a tap at its middle (nothing stands in front of it).
TEST_F(TourWalk, EachBuildingsDragHandEndsOnAFreeSpotInViewThatACopiedStrokeReaches) {
  run("clock 2026-06-01 08:00:00\nlang en\nstart");
  std::set<std::string> placed;
  while (tour().running()) {
    ASSERT_TRUE(waitForHand()) << "no hand at step " << tour().step();
    if (!tour().running()) break;
    run("wait 1.2");  // the camera settles
    const int s = tour().step();
    const TourStep* row = Tutorial::stepOf(s);
    if (row->hand != TourStep::Hand::Drag || !hand() || !hand()->visible()) {
      run("follow");
      continue;
    }
    SCOPED_TRACE(row->target);
    Game& g = game();
    Manager& m = *g.the<Manager>();
    Node* b = g.scene().find(row->target);
    ASSERT_NE(b, nullptr);
    auto* go = b->get<GridObject>();
    Vec2 from, to;
    ASSERT_TRUE(hand()->targetPoint(from));
    ASSERT_TRUE(hand()->dragPoint(to));
    EXPECT_GE(distance(from, to), 2 * InputRouter::kDragThreshold);
    EXPECT_TRUE((Rect{0, 0, kScreenWidth, kScreenHeight}).contains(to));
    EXPECT_EQ(g.input().hitOverlay(to), nullptr) << "the stroke ends on the interface";
    const Cell spot = m.cellAt(g.camera().screenToWorld(to));
    EXPECT_TRUE(footprintFits(m, spot, go->grid.sizeX, go->grid.sizeZ));
    EXPECT_TRUE(g.the<TourDropSpot>()->inOpenView(*go, spot, g.camera()));

    g.input().move(from);
    g.input().press(from);
    driver.runFrames(1);
    for (int k = 1; k <= 30; ++k) {
      g.input().move(lerp(from, to, static_cast<float>(k) / 30));
      driver.runFrames(1);
    }
    g.input().release(to);
    driver.runFrames(1);
    const Cell at = m.cellAt(b->worldPosition());
    EXPECT_EQ(at.nx, spot.nx);
    EXPECT_EQ(at.nz, spot.nz);
    EXPECT_FALSE(go->taken());
    EXPECT_EQ(tour().step(), s + 1);
    run("wait 0.5\nfollow\nwait 0.5");  // the tick
    EXPECT_FALSE(go->checkMove);
    Vec2 middle = g.camera().worldToScreen(b->child(0)->worldPosition());
    Node* hit = g.input().hitWorld(middle);
    EXPECT_TRUE(hit && (hit == b || hit->isDescendantOf(b))) << "under " << (hit ? hit->path() : "nothing");
    placed.insert(row->target);
  }
  EXPECT_EQ(placed,
            (std::set<std::string>{"nhadacbiet02", "nhadan00", "nhacongdong00", "nhathuongmai120", "nhathuongmai20"}));
  EXPECT_EQ(game().store().getString(keys::tutorial_start), "false");
}

// The wheel turned under the step-1 dimmer, and at every step after, zooms nothing: the whole
// tour plays at the zoom it started at.
TEST_F(TourWalk, TheWheelDoesNotZoomUnderTheFirstDimmerNorAnywhereInTheTour) {
  run("clock 2026-06-01 08:00:00\nlang en\nstart\nwait 0.2");
  ASSERT_TRUE(game().scene().find("nenden")->shown());
  const float zoom = game().camera().zoom;
  for (Vec2 at : {Vec2{kScreenWidth / 2, kScreenHeight / 2}, Vec2{900, 300}, Vec2{200, 400}}) {
    game().input().wheel(at, 1.5f);
    game().input().wheel(at, 0.6f);
    driver.runFrames(1);
    EXPECT_EQ(game().camera().zoom, zoom);
  }
  while (tour().running()) {
    const int s = tour().step();
    game().input().wheel({kScreenWidth / 2, kScreenHeight / 2}, 1.5f);
    game().input().wheel({900, 300}, 1.5f);
    driver.runFrames(1);
    ASSERT_EQ(game().camera().zoom, zoom) << "at step " << s;
    run("follow");
  }
  EXPECT_EQ(game().camera().zoom, zoom);
}
