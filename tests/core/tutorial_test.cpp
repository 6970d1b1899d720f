// The tour's home: which step is on screen and when a handler's completion advances it.
#include "core/tutorial.h"

#include "farming/dialog_hat_giong.h"
#include "farming/odat.h"
#include "support/game_fixture.h"
#include "ui/guide/tour_hand.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {
struct TutorialHome : GameFixture {
  Tutorial& tour() { return Tutorial::of(*game); }
};
}  // namespace

TEST_F(TutorialHome, ANewGameShowsStepOneAndOnlyItsCompletionAdvances) {
  startGame();
  ASSERT_TRUE(tour().running());
  EXPECT_EQ(store.getInt(keys::huongdan), 2);  // the next step to show
  EXPECT_EQ(tour().step(), tour::kOpenShop);
  EXPECT_TRUE(tour().at(tour::kOpenShop));
  EXPECT_TRUE(tour().at(tour::kShopButtonSteps));

  EXPECT_FALSE(tour().complete(tour::kSpecialTab));  // not on screen yet
  EXPECT_EQ(store.getInt(keys::huongdan), 2);
  EXPECT_TRUE(tour().complete(tour::kOpenShop));
  EXPECT_EQ(store.getInt(keys::huongdan), 3);
  EXPECT_TRUE(tour().at(tour::kSpecialTab));
  EXPECT_FALSE(tour().complete(tour::kOpenShop));  // a second completion does nothing
  EXPECT_EQ(store.getInt(keys::huongdan), 3);
}

TEST_F(TutorialHome, AfterTheTourNothingIsAtAStepAndNothingAdvances) {
  startGame();
  leaveTutorial();
  EXPECT_FALSE(tour().running());
  EXPECT_EQ(tour().step(), 0);
  EXPECT_FALSE(tour().at(tour::kOpenShop));
  EXPECT_FALSE(tour().complete(tour::kShopButtonSteps));
  EXPECT_FALSE(store.hasKey(keys::huongdan));
}

namespace {
struct TourSteps : TutorialHome {
  Node* hand() { return tour().obBanTay; }
  std::string handTarget() { return tour().hint().target; }
  // Runs the tour up to step s as its hooks would (each completion runs the next step).
  void runTo(int s) {
    for (int k = tour().step(); k < s; ++k) ASSERT_TRUE(tour().complete(k)) << "at step " << k;
  }
};
}  // namespace

TEST_F(TourSteps, StepOneLiftsTheShopButtonAboveTheDimmerAfterATenthOfASecond) {
  startGame();
  EXPECT_FALSE(find("nenden")->shown());
  seconds(0.15);
  Node* shop = find("btnShop");
  EXPECT_TRUE(find("nenden")->shown());
  EXPECT_EQ(shop->liftOrder, Tutorial::kLiftOrder);
  EXPECT_EQ(handTarget(), "btnShop");
  EXPECT_EQ(store.getInt(keys::huongdan), 2);
  // Only the lifted button takes a press: the settings button beside it is under the dimmer.
  EXPECT_EQ(game->input().hitTest(shop->worldPosition()), shop);
  EXPECT_EQ(game->input().hitTest(find("btnSetting")->worldPosition()), find("nenden"));
  click("btnShop");
  EXPECT_EQ(store.getInt(keys::huongdan), 3);
  EXPECT_FALSE(shop->liftOrder.has_value());
  seconds(0.15);
  EXPECT_EQ(handTarget(), "DialogShop/ChonShop3");
  EXPECT_EQ(find("DialogShop/ChonShop3")->liftOrder, Tutorial::kLiftOrder);
}

// A step that waits finishes only while the tour still stands at it.
TEST_F(TourSteps, AWaitingStepsTailDoesNotRunAfterThePlayerMovedOn) {
  startGame();
  ASSERT_TRUE(tour().complete(tour::kOpenShop));  // before step 1's 0.1 s are over
  seconds(0.5);
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->get<TourHand>()->target, "DialogShop/ChonShop3");
  EXPECT_FALSE(find("btnShop")->liftOrder.has_value());
}

TEST_F(TourSteps, AGuideAdvancesOnlyAtItsStepAndNotTwiceWhileItLeaves) {
  startGame();
  runTo(tour::kGuideStorage);
  Node* guide = find("NhanVattalk");
  EXPECT_TRUE(guide->shown());
  EXPECT_EQ(tour().hint().kind, Tutorial::Hint::Kind::Guide);
  seconds(0.5);  // it has stepped in
  click("NhanVattalk");
  EXPECT_EQ(tour().step(), tour::kTapWarehouse);
  click("NhanVattalk");  // a second tap while it leaves
  EXPECT_EQ(tour().step(), tour::kTapWarehouse);
  seconds(1);
  EXPECT_FALSE(guide->shown());
  EXPECT_EQ(handTarget(), "WareHouse");
}

TEST_F(TourSteps, TheLastGuideEndsTheTourAndTheCameraIsFreeAgain) {
  startGame();
  runTo(tour::kGuideDone);
  EXPECT_TRUE(find("NhanVattalk")->shown());
  seconds(0.5);
  click("NhanVattalk");
  EXPECT_FALSE(store.hasKey(keys::huongdan));
  EXPECT_EQ(store.getString(keys::tutorial_start), "false");
  EXPECT_FALSE(tour().running());
  EXPECT_EQ(hand(), nullptr);
  EXPECT_FALSE(find("nenden")->shown());
  // The daily gift opens; once it is closed the camera is the player's again.
  EXPECT_TRUE(find("DaiLyGift")->shown());
  click("DaiLyGift/Close");
  EXPECT_FALSE(find("DaiLyGift")->shown());
  EXPECT_FALSE(game->camera().checkCamFollow);
}

TEST_F(TourSteps, ALevelReachedDuringTheTourShowsAboveTheDimmerAndDoesNotAdvance) {
  startGame();
  seconds(0.15);
  ASSERT_TRUE(find("nenden")->shown());
  manager().TangKinhNghiem(store.getInt(keys::kinhnghiemmax));
  frames(2);
  Node* close = find("dialogLenLV/DongLenlv");
  EXPECT_EQ(game->input().hitTest(close->worldPosition()), close);
  click("dialogLenLV/DongLenlv");
  EXPECT_EQ(tour().step(), tour::kOpenShop);
  EXPECT_EQ(handTarget(), "btnShop");
}

TEST_F(TourSteps, TappingARipePlotTakesTheToursHandAwayForTheCuttersOwn) {
  startGame();
  runTo(tour::kHarvest);
  ASSERT_NE(hand(), nullptr);
  auto* plot = find("nhadacbiet00")->get<Odat>();
  plot->trongCay(0);
  plot->dungVang();  // ripe at the next tick
  seconds(1.5);
  ASSERT_LE(plot->time, 0);
  Vec2 at = screenPoint(*find("nhadacbiet00/cay"));
  ASSERT_EQ(game->input().hitTest(at), find("nhadacbiet00"));
  game->input().move(at);
  game->input().press(at);
  frames(2);
  game->input().release(at);
  frames(1);
  EXPECT_EQ(hand(), nullptr);
  EXPECT_TRUE(find("DialogHatGiong/cutterObj")->shown());
  Tutorial::Hint h = tour().hint();
  EXPECT_EQ(h.kind, Tutorial::Hint::Kind::Drag);
  EXPECT_EQ(h.target, "DialogHatGiong/cutterObj");
  EXPECT_EQ(h.dragTo, "nhadacbiet00/dropArea");
}

// Nothing the tour blocks is offered: the seed bar shows no close button while the tour keeps
// it open (and shows it again after); and the two guides are two people.
TEST_F(TourSteps, TheSeedBarsCloseIsHiddenWhileTheTourKeepsItOpenAndTheGuidesDiffer) {
  startGame();
  auto* bar = game->the<DialogHatGiong>();
  ASSERT_NE(bar, nullptr);
  bar->Open();
  EXPECT_FALSE(find("DialogHatGiong/strip/Close")->shown());
  EXPECT_NE(find("NhanVattalk/nhanvat")->sprite->picture, find("NhanVattalk2/nhanvat")->sprite->picture);
  leaveTutorial();
  bar->Open();
  EXPECT_TRUE(find("DialogHatGiong/strip/Close")->shown());
}
