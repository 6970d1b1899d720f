// The pen dialog: the slot buttons, buying an animal, one drag across several animals, the
// missing-feed panel and its binding, collecting one animal, closing and the product icon.
#include <gtest/gtest.h>

#include "livestock_fixture.h"
#include "ui/notices/loai_key.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct PenDialogTest : LivestockFixture {
  Node* button(int p) { return dialog().mangButton.at(static_cast<size_t>(p)); }
  // "owned", "buyable" or "locked", as the slot shows it.
  std::string slotLook(int p) {
    if (!button(p)->active()) return figure(p).node().active() ? "owned" : "?";
    return button(p)->child(0)->active() ? "buyable" : "locked";
  }
};

}  // namespace

TEST_F(PenDialogTest, SlotsShowOwnedAnimalsTheNextForGoldAndTheRestLocked) {
  struct Case {
    int owned;
    std::vector<std::string> looks;
  } cases[] = {{1, {"owned", "buyable", "locked", "locked", "locked", "locked"}},
               {2, {"owned", "owned", "buyable", "locked", "locked", "locked"}},
               {6, {"owned", "owned", "owned", "owned", "owned", "owned"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    store.deleteAll();
    startWithPen();
    own(c.owned);
    tapPen();
    ASSERT_TRUE(dialog().isOpen());
    for (int p = 0; p < 6; ++p) EXPECT_EQ(slotLook(p), c.looks[static_cast<size_t>(p)]) << p;
    EXPECT_EQ(text("DialogVatNuoi/window/txtTenChuong"), kind().name);
  }
}

TEST_F(PenDialogTest, BuyingAnAnimalCostsTwentyGoldAndNeedsThem) {
  startWithPen();
  own(2);
  store.setInt(keys::coin, 19);
  tapPen();
  click("DialogVatNuoi/window/UnLock2");
  EXPECT_EQ(store.getInt(keys::slvatnuoi(kPen)), 2) << "19 gold buy nothing";
  store.setInt(keys::coin, 20);
  click("DialogVatNuoi/window/UnLock2");
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(store.getInt(keys::slvatnuoi(kPen)), 3);
  EXPECT_EQ(state(2), vatnuoi::doi);
  EXPECT_EQ(store.getInt(keys::timevatnuoi(2, kPen)), 0);
  EXPECT_EQ(slotLook(2), "owned");
  EXPECT_EQ(slotLook(3), "buyable");
  EXPECT_TRUE(find(kPen)->child(0)->child(0)->child(2)->active()) << "the third animal stands on the pen";
}

TEST_F(PenDialogTest, OneDragFeedsEachHungryAnimalOnceUntilTheFeedRunsOut) {
  startWithPen();
  own(3);
  stockUp(feedItem(), 1);
  tapPen();
  dragFeedOver({0, 1});
  EXPECT_EQ(state(0), vatnuoi::an);
  EXPECT_EQ(state(1), vatnuoi::doi);
  EXPECT_TRUE(dialog().thieuTAOpen()) << "the second asks for feed that is not stored";
  EXPECT_EQ(dialog().thieuTAFigure(), &figure(1));
  EXPECT_EQ(countOf(feedItem()), 0);
  expectLoadIsSum("feeding");
  // The panel's 3 gold feed the animal that asked.
  int coin = store.getInt(keys::coin);
  click("DialogVatNuoi/window/dialogThieuTA/btnDungVangMuaTAn");
  EXPECT_EQ(state(1), vatnuoi::an);
  EXPECT_EQ(store.getInt(keys::coin), coin - 3);
  EXPECT_FALSE(dialog().thieuTAOpen());
  expectLoadIsSum("feeding for gold");
}

TEST_F(PenDialogTest, FeedForGoldNeedsThreeGold) {
  startWithPen();
  store.setInt(keys::coin, 2);
  tapPen();
  dragFeedOver({0});
  ASSERT_TRUE(dialog().thieuTAOpen());
  click("DialogVatNuoi/window/dialogThieuTA/btnDungVangMuaTAn");
  EXPECT_EQ(state(0), vatnuoi::doi);
  EXPECT_EQ(store.getInt(keys::coin), 2);
  EXPECT_EQ(notices(), std::vector<std::string>{*noticeText(*game, LoaiKey::khongduvang, 0)});
}

TEST_F(PenDialogTest, AStaleFeedPanelNeverTouchesAnotherPensReadyProduct) {
  // Pen A's hen asks for feed; the dialog closes; pen B (its hen ready) opens and binds the
  // same figures. Closing hid the panel and forgot the figure, and a late payment through the
  // old binding acts only on a hungry animal.
  startFarm();
  placePen(kPen);
  startWithContent();
  placePen("nhathuongmai21");
  startWithContent();
  own(1, {vatnuoi::thuhoach}, "nhathuongmai21");
  startWithContent();
  dialog().Open(kPen, kKind);
  dragFeedOver({0});
  ASSERT_TRUE(dialog().thieuTAOpen());
  click("DialogVatNuoi/window/btnExit");
  EXPECT_FALSE(dialog().thieuTAOpen());
  EXPECT_EQ(dialog().thieuTAFigure(), nullptr);
  dialog().Open("nhathuongmai21", kKind);
  int coin = store.getInt(keys::coin);
  figure(0).ChoAn2();
  EXPECT_EQ(state(0, "nhathuongmai21"), vatnuoi::thuhoach);
  EXPECT_EQ(store.getInt(keys::coin), coin);
}

TEST_F(PenDialogTest, TappingAReadyAnimalCollectsItsProduct) {
  startWithPen();
  own(2, {vatnuoi::thuhoach, vatnuoi::thuhoach});
  startWithContent();
  // With the product icon shown the pen collects; the dialog opens on a pen with none waiting.
  dialog().Open(kPen, kKind);
  store.setInt(keys::slkhomax, store.getInt(keys::slkho));
  click("DialogVatNuoi/window/mangVatNuoi2/VatNuoi0/ske");
  EXPECT_EQ(state(0), vatnuoi::thuhoach) << "no room: it stays ready";
  EXPECT_EQ(notices(), std::vector<std::string>{*noticeText(*game, LoaiKey::khoday, 0)});
  store.setInt(keys::slkhomax, 50);
  click("DialogVatNuoi/window/mangVatNuoi2/VatNuoi0/ske");
  EXPECT_EQ(state(0), vatnuoi::doi);
  EXPECT_EQ(countOf(productItem()), 1);
  EXPECT_TRUE(figure(0).bubbleDoi->active());
  expectLoadIsSum("collecting one");
  // One still ready: closing keeps the pen's product icon; after the last, it goes.
  click("DialogVatNuoi/window/btnExit");
  EXPECT_TRUE(pen().iconSanPham->active());
  dialog().Open(kPen, kKind);
  click("DialogVatNuoi/window/mangVatNuoi2/VatNuoi1/ske");
  click("DialogVatNuoi/window/btnExit");
  EXPECT_FALSE(pen().iconSanPham->active());
  EXPECT_EQ(store.getString(keys::chonchuong), "a");
}
