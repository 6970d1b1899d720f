// The market stand: opening at level 8, the slot prices, the choice of quantity and price
// within the band, a sale on the wall clock (also with the dialog or the game closed),
// cashing in, the one tick per slot, and the modal choice.
#include <gtest/gtest.h>

#include "farming/farm_fixture.h"
#include "inventory/stock.h"
#include "trade/dialog_ban_hang.h"
#include "trade/item_gio_hang.h"
#include "trade/item_hang_hoa.h"
#include "trade/market_rules.h"
#include "ui/notices/loai_key.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// Starts a farm with a market and works its stand as a player does: tap it, drag goods onto a
// slot, press the buttons.
struct MarketTest : FarmFixture {
  void startMarket(int level = 8) {
    startFarm();
    store.setInt(keys::level, level);
    // The level is written to the store first and the game then started again, so that the stand
    // is set up for that level.
    startWithContent();
  }
  DialogBanHang& market() { return *game->the<DialogBanHang>(); }
  ItemGioHang& slot(int i) { return *market().slot(i); }
  std::string state(int i) { return store.getString(keys::trangthaigiohang(i)); }
  void tapStand() {
    Node* n = find("Market");
    // Aims at the middle of the touch area, which may be offset from the node's own position.
    Vec2 p = screenOf(n->worldPosition() + n->area->offset);
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  }
  ItemHangHoa* tileOf(ItemRef item) {
    // Kind and id are both compared, as an id is unique only within its kind. Gives null when the
    // item has no tile.
    for (ItemHangHoa* t : market().tiles)
      if (t->loai == item.loai && t->id == item.id) return t;
    return nullptr;
  }
  // Drags a stocked item's tile up onto slot i and lets go there.
  void dropOn(ItemRef item, int i) {
    ItemHangHoa* t = tileOf(item);
    // A failed ASSERT leaves only this helper, not the calling test, so tests that need the choice
    // window check chonSLOpen() themselves.
    ASSERT_TRUE(t && t->node().shown());
    Vec2 from = t->node().worldPosition();
    // Y grows downwards, so the middle point lies 80 above the tile.
    dragThrough({from, from + Vec2{0, -80}, slot(i).node().worldPosition()});
  }
  const ItemRef wheat{LoaiKho::nongsan, 0};
  // Read from the content, so the expected sums follow the price data.
  int giaban(ItemRef item) { return itemInfo(*game->the<const Content>(), item).giaban; }
  std::string limitText() { return *noticeText(*game, LoaiKey::limit, 0); }
};

}  // namespace

TEST_F(MarketTest, TheStandOpensAtLevelEight) {
  startMarket(7);
  tapStand();
  EXPECT_FALSE(market().isOpen());
  EXPECT_EQ(notices(), std::vector<std::string>{*noticeText(*game, LoaiKey::moocapdo, 8)});
  // One point short of the next level, so the single point below lifts the player from 7 to 8 and
  // the stand opens without a restart.
  store.setInt(keys::kinhnghiem, store.getInt(keys::kinhnghiemmax) - 1);
  manager().TangKinhNghiem(1);
  EXPECT_FALSE(find("Market/nha/pic")->sprite->grey);
  click("dialogLenLV/DongLenlv");
  seconds(3);
  tapStand();
  EXPECT_TRUE(market().isOpen());
}

TEST_F(MarketTest, FourSlotsAreFreeAndEachFurtherOneCostsTwentyMore) {
  startMarket();
  store.setInt(keys::coin, 200);
  tapStand();
  EXPECT_EQ(store.getInt(keys::slgiohang), 4);
  const int prices[] = {10, 30, 50, 70};
  int coin = 200;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int i = 4 + k;
    // Slot i costs 10 + 20 x (i - 4): slot 6 costs 50. All four cost 160 of the 200 gold.
    EXPECT_EQ(market::slotPrice(i), prices[k]);
    EXPECT_EQ(text("DialogBanHang/window/quayhang" + std::to_string(i) + "/khoa/txtGiaMo"), std::to_string(prices[k]));
    // Slot 7 is the last, so there is no later one to look at.
    if (i + 1 < 8) {
      EXPECT_FALSE(slot(i + 1).khoa->active()) << "only the next slot shows its price";
      // Clicked directly, so the slot itself must refuse to be bought out of turn.
      slot(i + 1).click();
      EXPECT_EQ(store.getInt(keys::coin), coin) << "a later slot is not for sale yet";
    }
    click("DialogBanHang/window/quayhang" + std::to_string(i));
    coin -= prices[k];
    EXPECT_EQ(store.getInt(keys::coin), coin);
    EXPECT_EQ(state(i), market::chuacohang);
    EXPECT_TRUE(slot(i).trong->active());
  }
  EXPECT_EQ(store.getInt(keys::slgiohang), 8);
}

TEST_F(MarketTest, ASlotWithTooLittleGoldStaysLocked) {
  startMarket();
  // One gold short of the first price, 10.
  store.setInt(keys::coin, 9);
  tapStand();
  click("DialogBanHang/window/quayhang4");
  EXPECT_EQ(store.getInt(keys::slgiohang), 4);
  EXPECT_EQ(store.getInt(keys::coin), 9);
}

TEST_F(MarketTest, TheChoiceStartsAtTheWholeStockAndTheSellingPriceWithinAPriceBand) {
  startMarket();
  stockUp(wheat, 7);
  tapStand();
  dropOn(wheat, 0);
  ASSERT_TRUE(market().chonSLOpen());
  const int p = giaban(wheat);
  EXPECT_EQ(text("DialogBanHang/DialogChonSL/panel/txtSL"), "x7");
  EXPECT_EQ(text("DialogBanHang/DialogChonSL/panel/txtGia"), std::to_string(7 * p));
  click("DialogBanHang/DialogChonSL/panel/CongTruTien1");
  click("DialogBanHang/DialogChonSL/panel/CongTruTien1");
  // Each press adds 5 to the price of one item, up to 10 above the selling price. The third press
  // below changes nothing and tells the limit.
  EXPECT_EQ(market().gia1VP, p + 10);
  EXPECT_EQ(text("DialogBanHang/DialogChonSL/panel/txtGia"), std::to_string(7 * (p + 10)));
  click("DialogBanHang/DialogChonSL/panel/CongTruTien1");
  EXPECT_EQ(market().gia1VP, p + 10);
  EXPECT_EQ(notices(), std::vector<std::string>{limitText()});
  click("DialogBanHang/DialogChonSL/panel/COngTruVP1");
  EXPECT_EQ(market().slvp, 7) << "no more than the stock";
  // Six presses bring 7 down to 1, the least that can be sold.
  for (int k = 0; k < 6; ++k) click("DialogBanHang/DialogChonSL/panel/COngTruVP0");
  EXPECT_EQ(market().slvp, 1);
  click("DialogBanHang/DialogChonSL/panel/COngTruVP0");
  EXPECT_EQ(market().slvp, 1) << "at least one";
  click("DialogBanHang/DialogChonSL/panel/CongTruTien0");
  click("DialogBanHang/DialogChonSL/panel/CongTruTien0");
  // Two presses return from p + 10 to p; this third one has to be refused.
  click("DialogBanHang/DialogChonSL/panel/CongTruTien0");
  EXPECT_EQ(market().gia1VP, p) << "never under the selling price";
  click("DialogBanHang/DialogChonSL/panel/DongDialogChonSL");
  // Closing the choice window sells nothing: the slot stays empty and the stock whole.
  EXPECT_EQ(state(0), market::chuacohang);
  EXPECT_EQ(countOf(wheat), 7);
}

TEST_F(MarketTest, ASaleTakesTheGoodsAtOnceAndPaysOnceWhenTapped) {
  startMarket();
  stockUp(wheat, 5);
  tapStand();
  dropOn(wheat, 0);
  click("DialogBanHang/DialogChonSL/panel/CongTruTien1");
  click("DialogBanHang/DialogChonSL/panel/ban");
  // One press raised the price of each by 5, so five of them bring 5 x (giaban + 5).
  const int total = 5 * (giaban(wheat) + 5);
  EXPECT_EQ(state(0), market::dangban);
  EXPECT_EQ(store.getInt(keys::giagiohang(0)), total);
  // The goods leave the stock when the sale starts, not when it is paid, so they can't be sold or
  // delivered twice.
  EXPECT_EQ(countOf(wheat), 0);
  EXPECT_FALSE(tileOf(wheat)->node().active()) << "a whole stock on sale leaves the list";
  expectLoadIsSum("a sale");
  // Closed for three minutes: sold on return.
  closeFor(180);
  // Read after the return and before the slot is tapped, so the difference below is the payment
  // alone.
  int usd = store.getInt(keys::usd);
  tapStand();
  EXPECT_EQ(state(0), market::daban);
  click("DialogBanHang/window/quayhang0");
  EXPECT_EQ(store.getInt(keys::usd), usd + total);
  EXPECT_EQ(state(0), market::chuacohang);
  // The slot is empty again, and tapping it must not pay a second time.
  click("DialogBanHang/window/quayhang0");
  EXPECT_EQ(store.getInt(keys::usd), usd + total) << "paid once";
}

TEST_F(MarketTest, ASaleGoesOnWhileTheDialogIsClosedAndOneTickRunsPerSlot) {
  startMarket();
  stockUp(wheat, 2);
  tapStand();
  dropOn(wheat, 0);
  click("DialogBanHang/DialogChonSL/panel/ban");
  seconds(70);  // 50 s left
  market().CLose();
  EXPECT_FALSE(slot(0).ticking()) << "a closed dialog ticks no slot";
  seconds(20);
  tapStand();
  // A sale lasts 120 s. No tick ran for the 20 s the dialog was closed, yet 50 - 20 = 30 is shown,
  // so the time left comes from the clock and not from counted ticks.
  EXPECT_EQ(slot(0).time, 30);
  market().CLose();
  tapStand();
  EXPECT_TRUE(slot(0).ticking());
  seconds(10);
  // Two ticks running together would have taken 20 s off and left 10.
  EXPECT_EQ(slot(0).time, 20) << "reopening starts one tick, never two";
  // Slightly more than the 20 s left, so that the last tick is surely run.
  seconds(20.1);
  EXPECT_EQ(state(0), market::daban);
}

TEST_F(MarketTest, TheChoiceSellsWhatItOpenedForAndNoMoreThanIsStored) {
  startMarket();
  stockUp(wheat, 6);
  tapStand();
  dropOn(wheat, 0);
  // While the choice is open, the stock falls (an order was filled elsewhere) and the slot's
  // saved kind changes under it.
  ASSERT_TRUE(Stock(*game).takeOut(wheat, 4));
  store.setString(keys::loaihang(0), "oto");
  click("DialogBanHang/DialogChonSL/panel/ban");
  // The sale writes the kind it was opened for over the changed one; trusting the saved "oto"
  // would sell the wrong item.
  EXPECT_EQ(store.getString(keys::loaihang(0)), "nongsan");
  // Six were chosen but two are stored, so two are sold, and the total is worked out from two.
  EXPECT_EQ(store.getInt(keys::slvpgiohang(0)), 2);
  EXPECT_EQ(store.getInt(keys::giagiohang(0)), 2 * giaban(wheat));
  EXPECT_EQ(countOf(wheat), 0);
  expectLoadIsSum("a sale clamped to the stock");
}

// The quantity window's controls all stand inside it, clear of its border.
TEST_F(MarketTest, TheQuantityWindowKeepsItsControlsClearOfItsBorder) {
  startMarket();
  stockUp(wheat, 3);
  tapStand();
  dropOn(wheat, 0);
  ASSERT_TRUE(market().chonSLOpen());
  Node* panel = find("DialogBanHang/DialogChonSL/panel");
  // Children are placed from the panel's centre, so its edges lie at minus and plus half its size.
  const Vec2 half = panel->size * 0.5f;
  constexpr float kMargin = 16;
  for (const char* part :
       {"iconVP", "txtName", "txtSoLuong", "COngTruVP0", "txtSL", "COngTruVP1", "txtDonGia", "CongTruTien0",
        "txtGia1VP", "CongTruTien1", "txtTong", "txtGia", "ban", "DongDialogChonSL"}) {
    Node* child = panel->childNamed(part);
    // Stops at a part that is missing or renamed before its position is read.
    ASSERT_TRUE(child) << part;
    Rect r = Rect::centred(child->localPosition, child->size);
    // The whole rectangle of the part is tested, not just its centre: each side must stay 16
    // inside the panel's edge.
    EXPECT_GE(r.x, -half.x + kMargin) << child->name();
    EXPECT_GE(r.y, -half.y + kMargin) << child->name();
    EXPECT_LE(r.x + r.w, half.x - kMargin) << child->name();
    EXPECT_LE(r.y + r.h, half.y - kMargin) << child->name();
  }
  // The limit notice, over the window, leaves its name, counts and price readable all its second.
  click("DialogBanHang/DialogChonSL/panel/CongTruTien0");
  // The price already stands at its lowest, so the press above is refused and brings up the limit
  // notice.
  Node* notice = find("thongbaocanvas/ThongBao");
  ASSERT_TRUE(notice);
  // The comparisons are strict, so rectangles that only share an edge do not overlap.
  auto overlap = [](Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Checked in every frame because the notice may move while it is shown. The loop ends at 50
  // frames or once the notice is destroyed, which is tested before its position is read.
  for (int f = 0; f < 50 && !notice->destroyed(); ++f) {
    for (const char* part : {"txtName", "iconVP", "txtSL", "txtGia1VP", "txtGia"}) {
      Node* n = find(std::string("DialogBanHang/DialogChonSL/panel/") + part);
      EXPECT_FALSE(
          overlap(Rect::centred(notice->worldPosition(), notice->size), Rect::centred(n->worldPosition(), n->size)))
          << part << " at frame " << f;
    }
    // Stepped after the checks, so the notice's first position is covered too.
    frames(1);
  }
}
