// The tour's table walked from a new game by following the hand: at every step whose hand
// shows, its target is the table's, exists, shows and takes the press (nothing, the dimmer
// included, covers it); and a player who opened what the step did not expect is shown the
// way back.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/follow_command.h"
#include "app/script_driver.h"
#include "core/keys.h"
#include "core/tutorial.h"
#include "platform/store/memory_store.h"
#include "ui/guide/tour_hand.h"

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
