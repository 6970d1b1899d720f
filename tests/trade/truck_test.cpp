/*
 * Runs the truck's five offers inside a real play scene, partly through taps and clicks and partly
 * by calling the dialog directly. An offer lives twice, as a tile and as entries in the dialog's
 * parallel lists, and a turnover, a purchase or a restart has to change both together. The tests
 * therefore call expectInStep after such changes and compare tile pointers to see which offer
 * moved where. Tile fields are set by hand where a test needs a known price, and set() must follow
 * to bring the price and labels up to date.
 */
#include "trade/dialog_xe_tai_ban_hang.h"
#include "trade/item_hang_xe_tai.h"
#include "trade/nha_xe_tai.h"
#include "trade_fixture.h"

namespace farmisle::testing {
namespace {

class TruckTest : public TradeFixture {
 protected:
  DialogXeTaiBanHang& truck() { return *game->the<DialogXeTaiBanHang>(); }
  const std::vector<ItemHangXeTai*>& offers() { return truck().tiles(); }
  // The lists and the tiles say the same, in the same order, five of each.
  void expectInStep() {
    // The sizes are asserted before the loop because it indexes all four lists. A failed ASSERT
    // leaves only this helper, so the calling test still runs on.
    auto& d = truck();
    ASSERT_EQ(offers().size(), 5u);
    ASSERT_EQ(d.listLoai.size(), 5u);
    ASSERT_EQ(d.idVP.size(), 5u);
    ASSERT_EQ(d.slvp.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(offers()[k]->loai, d.listLoai[k]);
      EXPECT_EQ(offers()[k]->idvp, d.idVP[k]);
      EXPECT_EQ(offers()[k]->sl, d.slvp[k]);
      // Node names follow the position in the list, which is what lets the tests click row1 and
      // mean offers()[1], even after earlier rows have gone.
      EXPECT_EQ(offers()[k]->node().name(), "row" + std::to_string(k));
      EXPECT_FALSE(offers()[k]->node().destroyed());
    }
  }
};

TEST_F(TruckTest, LockedBeforeLevelTenAndOpenWithFiveOffersWhenItIsReached) {
  play(9);
  EXPECT_TRUE(offers().empty());
  EXPECT_TRUE(find("Truck/nha/pic")->sprite->grey);
  tapMap(*find("Truck"));
  EXPECT_EQ(notice(), "Unlock at level 10");
  EXPECT_FALSE(truck().isOpen());

  // Adds exactly the experience still missing, so the level rises to 10 while the scene is running
  // and the truck has to open without a restart.
  manager().TangKinhNghiem(store.getInt(keys::kinhnghiemmax) - store.getInt(keys::kinhnghiem));
  EXPECT_EQ(store.getInt(keys::level), 10);
  EXPECT_FALSE(find("Truck/nha/pic")->sprite->grey);
  expectInStep();
}

TEST_F(TruckTest, OffersComeFromUnlockedItemsAtTwicePurchasePrice) {
  play(10);
  const Content& c = shippedContent();
  // Each round drops one offer and draws one, so the 40 rounds check the first five offers and 39
  // newly drawn ones.
  for (int round = 0; round < 40; ++round) {
    expectInStep();
    for (ItemHangXeTai* t : offers()) {
      EXPECT_GE(t->sl, 1);
      EXPECT_LE(t->sl, 3);
      ItemInfo info = itemInfo(c, ItemHangXeTai::item(t->loai, t->idvp));
      EXPECT_EQ(t->gia, 2 * t->sl * info.giamua);
      // The kind decides which table idvp indexes. Kinds 0 and 2 carry an unlock level, which may
      // not exceed the level 10 played here.
      if (t->loai == 0) {
        EXPECT_LE(c.spNhaMay.data[static_cast<size_t>(t->idvp)].capmo, 10);
      }
      if (t->loai == 2) {
        EXPECT_LE(c.thuyen.data[static_cast<size_t>(t->idvp)].capmo, 10);
      }
    }
    truck().VpMoi(1);
  }
  // Three rakes (25 each) cost 150.
  ItemHangXeTai* t = offers().front();
  // Written over a drawn offer to get fixed numbers: set() derives the price again as 2 * 3 * 25 =
  // 150.
  t->loai = 1;
  t->idvp = 0;
  t->sl = 3;
  t->set();
  EXPECT_EQ(t->gia, 150);
  EXPECT_EQ(t->txtGia->label->text, "150");
  EXPECT_EQ(t->txtSL->label->text, "x3");
  EXPECT_EQ(t->txtName->label->text, "Rake");
}

TEST_F(TruckTest, BuyingPutsTheGoodsInStoreAndReplacesTheOfferAtTheEnd) {
  play(10, 10000);
  tapMap(*find("Truck"));
  ASSERT_TRUE(truck().isOpen());
  ItemHangXeTai* bought = offers()[1];
  ItemHangXeTai* third = offers()[2];
  ItemRef item = ItemHangXeTai::item(bought->loai, bought->idvp);
  // Amount and price are copied before the click, because the purchase takes this tile out of the
  // list.
  int have = store.getInt(countKey(item)), load = store.getInt(keys::slkho), sl = bought->sl, gia = bought->gia;
  click("DialogXeTaiBanHang/window/content/row1/btnMua");
  EXPECT_EQ(store.getInt(countKey(item)), have + sl);
  EXPECT_EQ(store.getInt(keys::slkho), load + sl);
  EXPECT_EQ(store.getInt(keys::usd), 10000 - gia);
  EXPECT_EQ(text("DialogXeTaiBanHang/window/kho/txtKho"),
            std::to_string(load + sl) + "/" + std::to_string(store.getInt(keys::slkhomax)));
  expectInStep();
  // Removing index 1 moves the later offers up by one, so the third is now second and the new
  // offer stands last.
  EXPECT_EQ(offers()[1], third);
}

TEST_F(TruckTest, EveryTenSecondsTheOldestOfferGivesWay) {
  play(10);
  tapMap(*find("Truck"));
  ItemHangXeTai* second = offers()[1];
  // The waits lie on either side of the turnover: after 9.5 s the second offer has not moved up,
  // after 10.5 s it is first.
  seconds(9.5);
  EXPECT_NE(offers()[0], second);
  seconds(1);
  EXPECT_EQ(offers()[0], second);
  expectInStep();
}

TEST_F(TruckTest, AnOfferThatDoesNotFitOrCannotBePaidIsRefused) {
  play(10, 10000);
  tapMap(*find("Truck"));
  ItemHangXeTai* t = offers()[0];
  t->loai = 1;
  t->idvp = 0;
  t->sl = 3;
  t->set();
  // Leaves room for two units against an offer of three. The money would cover the 150, so only
  // the storage can refuse.
  store.setInt(keys::slkhomax, store.getInt(keys::slkho) + 2);
  int rakes = tool(0);
  click("DialogXeTaiBanHang/window/content/row0/btnMua");
  EXPECT_EQ(notice(), "Storge is full!");
  EXPECT_EQ(store.getInt(keys::usd), 10000);
  EXPECT_EQ(tool(0), rakes);
  EXPECT_EQ(offers()[0], t);
  seconds(1.1);
  store.setInt(keys::slkhomax, 1000);
  // One short of the price of 150, with the storage limit raised first so that only the money can
  // refuse. Little more than a second has passed, so row0 is still the offer set above.
  store.setInt(keys::usd, 149);
  click("DialogXeTaiBanHang/window/content/row0/btnMua");
  EXPECT_EQ(notice(), "Not enoug money");
  EXPECT_EQ(tool(0), rakes);
}

TEST_F(TruckTest, APurchaseInTheFrameOfTheTurnoverCountsTwoDifferentOffers) {
  play(10, 100000);
  ItemHangXeTai* first = offers()[0];
  ItemHangXeTai* second = offers()[1];
  ItemHangXeTai* third = offers()[2];
  // The turnover drops the first offer and a purchase the second, in one frame: the dropped
  // tile has left the list at once, so the purchase does not count it again.
  truck().VpMoi(1);
  // Index 0 already holds the former second offer here. Two offers leave in all, so the third
  // comes to the front and two new ones fill the end.
  offers()[0]->btnMua();
  expectInStep();
  for (ItemHangXeTai* t : offers()) {
    EXPECT_NE(t, first);
    EXPECT_NE(t, second);
  }
  EXPECT_EQ(offers()[0], third);
}

TEST_F(TruckTest, ANewSetIsDrawnAtEveryStart) {
  play(10);
  // A copy, since every startGame() below builds another scene with its own truck.
  std::vector<int> before = truck().idVP;
  bool differs = false;
  // Two draws may agree by chance, so up to five seeds are tried and one differing set is enough.
  for (int k = 0; k < 5 && !differs; ++k) {
    options.seed = static_cast<uint64_t>(100 + k);
    startGame();
    expectInStep();
    differs = truck().idVP != before || truck().listLoai.size() != 5;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace farmisle::testing
