// Pens: a new pen's animal, collecting at the pen (all or nothing against the warehouse),
// eating across a close, finishing with gold, the tour's short meal, the animals on the map.
#include <gtest/gtest.h>

#include "core/tutorial.h"
#include "livestock_fixture.h"
#include "ui/notices/loai_key.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct PenTest : LivestockFixture {
  // The text of the full-warehouse notice, for picking it out among whatever else was shown.
  std::string khoday() { return *noticeText(*game, LoaiKey::khoday, 0); }
};

}  // namespace

TEST_F(PenTest, ANewPenOwnsOneHungryAnimal) {
  startWithPen();
  // The fixture saves only the building, so this first animal is added when the scene starts with
  // the new pen. Slots beyond the owned count have an empty state, not a hungry one.
  EXPECT_EQ(store.getInt(keys::slvatnuoi(kPen)), 1);
  EXPECT_EQ(state(0), vatnuoi::doi);
  EXPECT_EQ(store.getInt(keys::timevatnuoi(0, kPen)), 0);
  EXPECT_EQ(state(1), "");
  EXPECT_FALSE(pen().iconSanPham->active());
}

TEST_F(PenTest, TappingThePenCollectsEveryReadyProductOnlyWhenAllFit) {
  // Three ready of six; the warehouse holds 50.
  struct Case {
    // Three products on top of 47 make exactly 50 and fit; on top of 48 they would make 51, and
    // then not even two are taken.
    int load;
    bool collected;
  } cases[] = {{47, true}, {48, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    // Each row begins from an empty store, so nothing collected or paid in the row before carries
    // over.
    store.deleteAll();
    startWithPen();
    // Five states are given for six animals; own leaves the sixth hungry.
    own(6, {vatnuoi::thuhoach, vatnuoi::doi, vatnuoi::thuhoach, vatnuoi::doi, vatnuoi::thuhoach});
    // This must follow own, which writes a state for every slot and would overwrite the eating
    // one.
    eating(3, 600);
    store.setInt(keys::slkhomax, 50);
    // Tops the load up to the row's figure, counting what a new game already stores.
    stockUp({LoaiKho::nongsan, 0}, c.load - store.getInt(keys::slkho));
    // The states were written straight to the store, so the scene is started again for the pen to
    // take them up and show its icon.
    startWithContent();
    ASSERT_TRUE(pen().iconSanPham->active());
    tapPen();
    EXPECT_FALSE(dialog().isOpen()) << "a pen with products waiting collects instead of opening";
    EXPECT_EQ(countOf(productItem()), c.collected ? 3 : 0);
    EXPECT_EQ(store.getInt(keys::slkho), c.collected ? 50 : c.load);
    for (int k : {0, 2, 4}) EXPECT_EQ(state(k), c.collected ? vatnuoi::doi : vatnuoi::thuhoach) << k;
    EXPECT_EQ(state(1), vatnuoi::doi);
    EXPECT_EQ(state(3), vatnuoi::an);
    EXPECT_EQ(pen().iconSanPham->active(), !c.collected);
    std::vector<std::string> shown = notices();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), khoday()), c.collected ? 0 : 1);
    // One icon flies for the whole collection, not one for each of the three products.
    EXPECT_EQ(game->scene().findAll("iconFly").size(), c.collected ? 1u : 0u);
    expectLoadIsSum("collecting at the pen");
  }
}

TEST_F(PenTest, TheProductIconCollectsToo) {
  startWithPen();
  own(2, {vatnuoi::thuhoach, vatnuoi::thuhoach});
  startWithContent();
  Node* icon = pen().iconSanPham;
  Vec2 p = screenOf(icon->worldPosition());
  // Makes sure the icon is what lies under the pointer; otherwise the tap could land on the pen,
  // which collects too, and the test would prove nothing about the icon.
  ASSERT_EQ(game->input().hitTest(p), icon);
  game->input().move(p);
  game->input().press(p);
  frames(2);
  game->input().release(p);
  frames(1);
  EXPECT_EQ(countOf(productItem()), 2);
  EXPECT_FALSE(icon->active());
}

TEST_F(PenTest, EatingGoesOnWhileTheGameIsClosed) {
  // Fed with 300 s to go: closed for less, it eats on from where the clock says; for more, it
  // is ready on return and the pen shows its product.
  struct Case {
    // The last row is the boundary: closed for exactly the 300 s that were left, the animal counts
    // as ready.
    double closed;
    const char* state;
    int left;
  } cases[] = {{100, vatnuoi::an, 200}, {400, vatnuoi::thuhoach, 0}, {300, vatnuoi::thuhoach, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closed);
    store.deleteAll();
    startWithPen();
    eating(0, 300);
    startWithContent();
    closeFor(c.closed);
    EXPECT_EQ(state(0), c.state);
    EXPECT_EQ(pen().timer(0)->time, c.left);
    EXPECT_EQ(pen().iconSanPham->active(), c.left == 0);
    if (c.left > 0) {
      seconds(3);
      // The stored value is checked here, not the timer in memory: 200 s left becomes 197 after
      // three seconds.
      EXPECT_EQ(store.getInt(keys::timevatnuoi(0, kPen)), c.left - 3) << "each tick saves what is left";
    }
  }
}

TEST_F(PenTest, TheTimerCountsDownAndTheAnimalIsReadyAtTheEnd) {
  // The meal is cut to five seconds before the scene starts, so that the feeding below uses it.
  editContent().vn.data[kKind].time = 5;
  startWithPen();
  stockUp(feedItem(), 1);
  tapPen();
  ASSERT_TRUE(dialog().isOpen());
  dragFeedOver({0});
  EXPECT_EQ(state(0), vatnuoi::an);
  EXPECT_EQ(countOf(feedItem()), 0);
  expectLoadIsSum("feeding");
  EXPECT_EQ(text("DialogVatNuoi/window/mangVatNuoi2/VatNuoi0/bubbleTime/txtTime"), "0m 5s");
  // The extra 0.05 s carries the run past the second tick, so the text reads 3 s and not 4. With
  // the three seconds further down the total is 5.05 s, just past the end of the meal.
  seconds(2.05);
  EXPECT_EQ(text("DialogVatNuoi/window/mangVatNuoi2/VatNuoi0/bubbleTime/txtTime"), "0m 3s");
  EXPECT_TRUE(pen().iconDangAn->active());
  // Over the pen, what its animals eat.
  EXPECT_EQ(pen().iconDangAn->sprite->picture,
            game->the<const Content>()->spNhaMay.data.at(static_cast<size_t>(feedItem().id)).iconOpen);
  seconds(3);
  EXPECT_EQ(state(0), vatnuoi::thuhoach);
  // The open dialog must follow the timer's end by itself: the figure, its bubble and the icons
  // over the pen change with no reopening.
  EXPECT_EQ(figure(0).animation(), vatnuoi::thuhoach);
  EXPECT_TRUE(figure(0).bubbleThuHoach->active());
  EXPECT_FALSE(pen().iconDangAn->active());
  EXPECT_TRUE(pen().iconSanPham->active());
}

TEST_F(PenTest, FinishingWithGoldCostsAMinuteAGoldAndIsSavedWithThePayment) {
  // 120 s left: 3 gold. With 2 gold nothing changes.
  struct Case {
    int coin;
    bool finished;
  } cases[] = {{3, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coin);
    store.deleteAll();
    startWithPen();
    eating(0, 120);
    store.setInt(keys::coin, c.coin);
    startWithContent();
    tapPen();
    click("DialogVatNuoi/window/mangVatNuoi2/VatNuoi0/bubbleTime/dungVang");
    EXPECT_EQ(store.getInt(keys::coin), c.finished ? 0 : 2);
    // Closed in the same second: what was paid for is kept.
    game->close();
    // A paid finish must already be stored as 0 when the game closes. The refused one still has
    // its full 120, as no second has passed.
    EXPECT_EQ(store.getInt(keys::timevatnuoi(0, kPen)), c.finished ? 0 : 120);
    startWithContent();
    EXPECT_EQ(state(0), c.finished ? vatnuoi::thuhoach : vatnuoi::an);
    EXPECT_EQ(store.getInt(keys::coin), c.finished ? 0 : 2);
  }
}

TEST_F(PenTest, WhileTheTourRunsTheFedAnimalEatsThreeSecondsAndTheStepsAdvance) {
  startWithPen();
  stockUp(feedItem(), 1);
  // The tour has reached the pen (a restart inside the tour would start a new game).
  store.setInt(keys::huongdan, tour::kTapPen + 1);
  store.setString(keys::tutorial_start, "true");
  tapPen();
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_FALSE(find("DialogVatNuoi/window/btnExit")->active()) << "no way out during the tour";
  EXPECT_EQ(Tutorial::of(*game).step(), tour::kFeedAnimal);
  // The exit button is hidden, so Close is called directly to show that the method refuses too.
  dialog().Close();
  EXPECT_TRUE(dialog().isOpen()) << "the dialog stays open while the tour runs";
  const int coin = store.getInt(keys::coin);
  // Also called directly, since the rule must hold in the purchase itself and not just in the look
  // of the button.
  dialog().UnLock();
  EXPECT_EQ(store.getInt(keys::coin), coin) << "no animal is bought with the tour's gold";
  dragFeedOver({0});
  // The tour's short time replaces the one set for this kind of animal.
  EXPECT_EQ(pen().timer(0)->time, tour::kAnimalSeconds);
  EXPECT_EQ(Tutorial::of(*game).step(), tour::kGrowing);
  // Slightly over the three seconds, so that the last tick is sure to have run.
  seconds(3.1);
  EXPECT_EQ(state(0), vatnuoi::thuhoach);
  EXPECT_EQ(Tutorial::of(*game).step(), tour::kCollectAnimal);
  click("DialogVatNuoi/window/mangVatNuoi2/VatNuoi0/ske");
  EXPECT_EQ(countOf(productItem()), 1);
  EXPECT_EQ(Tutorial::of(*game).step(), tour::kGuideDone);
  EXPECT_FALSE(dialog().isOpen()) << "the tour closes it once the product is collected";
  // The same value that closing with the exit button leaves, so the tour's own close clears up in
  // the same way.
  EXPECT_EQ(store.getString(keys::chonchuong), "a");
}

TEST_F(PenTest, TheAnimalsOnThePenShowWhoIsOwnedAndWhoIsHungry) {
  startWithPen();
  own(2, {vatnuoi::doi, vatnuoi::thuhoach});
  startWithContent();
  // The children of this node are the animals in slot order: the first two are owned and active,
  // the third is not.
  Node* pic = find(kPen)->child(0)->child(0);
  EXPECT_TRUE(pic->child(0)->active());
  EXPECT_TRUE(pic->child(1)->active());
  EXPECT_FALSE(pic->child(2)->active());
  EXPECT_NE(pic->child(0)->sprite->tint, colors::white) << "a hungry animal is greyed";
  EXPECT_EQ(pic->child(1)->sprite->tint, colors::white);
}
