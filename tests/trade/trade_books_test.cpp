// The warehouse's books through the pen, the market stand and the seaport: a long seeded walk
// of every action a player has there (feeding from stock or for gold, collecting at the pen or
// one animal, finishing with gold, buying an animal; putting goods up at a chosen quantity and
// price, the stock falling under an open choice, cancelling, cashing in, buying a slot; sending
// a boat, finishing a trip, unloading, buying a boat; a full warehouse, time passing, the game
// closed) keeps the load equal to the sum of the counts, no count, gold or money below zero,
// and every stall and boat in a state its keys agree with.
#include <gtest/gtest.h>

#include "inventory/stock.h"
#include "livestock/livestock_fixture.h"
#include "platform/random.h"
#include "trade/dialog_ban_hang.h"
#include "trade/dialog_cang_bien.h"
#include "trade/item_gio_hang.h"
#include "trade/item_thung_hang.h"
#include "trade/market_rules.h"
#include "trade/seaport_rules.h"
#include "trade/thuyen.h"

namespace farmisle::testing {
namespace {

struct TradeBooksTest : LivestockFixture {
  static constexpr int kLevel = 10;

  DialogBanHang& market() { return *game->the<DialogBanHang>(); }
  DialogCangBien& port() { return *game->the<DialogCangBien>(); }

  void expectBooksBalance(const std::string& after) {
    expectLoadIsSum(after.c_str());
    const Content& c = *game->the<const Content>();
    for (LoaiKho k : {LoaiKho::nongsan, LoaiKho::sanpham, LoaiKho::vpoto, LoaiKho::vpthuyen})
      for (size_t i = 0; i < catalogueSize(c, k); ++i)
        ASSERT_GE(countOf({k, static_cast<int>(i)}), 0) << "after " << after;
    EXPECT_GE(store.getInt(keys::coin), 0) << "after " << after;
    EXPECT_GE(store.getInt(keys::usd), 0) << "after " << after;
    const int owned = store.getInt(keys::slvatnuoi(kPen));
    EXPECT_TRUE(owned >= 1 && owned <= 6) << "after " << after;
    for (int k = 0; k < 6; ++k) {
      std::string st = state(k);
      EXPECT_EQ(st.empty(), k >= owned) << "animal " << k << " after " << after;
    }
    for (int i = 0; i < store.getInt(keys::slgiohang); ++i) {
      std::string st = store.getString(keys::trangthaigiohang(i));
      EXPECT_TRUE(st == market::chuacohang || st == market::dangban || st == market::daban) << i << " after " << after;
      if (st != market::chuacohang) {
        EXPECT_GE(store.getInt(keys::slvpgiohang(i)), 1) << i << " after " << after;
      }
    }
    for (int i = 0; i < 6; ++i) {
      std::string st = store.getString(keys::trangthai(i));
      EXPECT_EQ(st.empty(), i >= store.getInt(keys::slthuyen)) << "boat " << i << " after " << after;
      if (st == seaport::dangmua || st == seaport::danhanhang) {
        EXPECT_TRUE(store.hasKey(keys::idvpBoat(port().boat(i)->node().name()))) << "boat " << i << " after " << after;
      }
    }
  }

  void openPen() {
    if (market().isOpen()) market().CLose();
    if (port().isOpen()) port().Close();
    if (!dialog().isOpen()) dialog().Open(kPen, kKind);
  }
  void openMarket() {
    if (dialog().isOpen()) dialog().Close();
    if (port().isOpen()) port().Close();
    if (!market().isOpen()) market().Open();
  }
  void openPort() {
    if (dialog().isOpen()) dialog().Close();
    if (market().isOpen()) market().CLose();
    if (!port().isOpen()) port().Open();
  }
};

TEST_F(TradeBooksTest, TheLoadStaysTheSumOfCountsAfterEveryAction) {
  startWithPen();
  store.setInt(keys::level, kLevel);
  store.setInt(keys::coin, 300);
  store.setInt(keys::usd, 3000);
  stockUp({LoaiKho::nongsan, 0}, 6);
  stockUp(feedItem(), 3);
  startWithContent();
  const Content& c = *game->the<const Content>();
  std::vector<int> seaGoods;  // the goods a drag can take at this level
  for (size_t i = 0; i < c.thuyen.data.size(); ++i)
    if (c.thuyen.data[i].capmo <= kLevel) seaGoods.push_back(static_cast<int>(i));
  const int slots = static_cast<int>(market().mangGioHang.size());
  // Mostly the owned stalls and boats and the next one for sale, now and then a later one.
  auto stall = [&] { return std::min(slots, store.getInt(keys::slgiohang) + 2); };
  auto boat = [&] { return std::min(6, store.getInt(keys::slthuyen) + 2); };
  Random rnd(14);
  for (int step = 0; step < 600; ++step) {
    const int action = rnd.range(0, 21);
    std::string what = "step " + std::to_string(step) + ", action " + std::to_string(action);
    const int animal = rnd.range(0, 6);
    switch (action) {
      case 0:
      case 1:  // feed dropped on an animal: from stock, or the missing-feed panel opens
        openPen();
        figure(animal).ThucAn(kind().idthucan);
        break;
      case 2:  // the missing feed bought for gold
        if (dialog().isOpen() && dialog().thieuTAOpen()) click("DialogVatNuoi/window/dialogThieuTA/btnDungVangMuaTAn");
        break;
      case 3:  // the pen tapped: every ready product, or none
        if (dialog().isOpen()) dialog().Close();
        pen().ThuHoach();
        break;
      case 4:  // one animal collected in the dialog, or one finished with gold
        openPen();
        rnd.range(0, 2) ? figure(animal).thuHoach() : figure(animal).dungVang();
        break;
      case 5:  // an animal bought
        openPen();
        dialog().UnLock();
        break;
      case 6: {  // goods dragged onto a stall, the choice stepped, then sold or cancelled
        openMarket();
        std::vector<ItemRef> stocked;
        for (LoaiKho k : {LoaiKho::nongsan, LoaiKho::sanpham, LoaiKho::vpoto, LoaiKho::vpthuyen})
          for (size_t i = 0; i < catalogueSize(c, k); ++i)
            if (countOf({k, static_cast<int>(i)}) > 0) stocked.push_back({k, static_cast<int>(i)});
        if (stocked.empty()) break;
        ItemRef item = stocked[static_cast<size_t>(rnd.range(0, static_cast<int>(stocked.size())))];
        ItemGioHang* g = market().slot(rnd.range(0, stall()));
        if (!g->checkmokhoa || g->trangThai() != market::chuacohang) break;
        store.setString(keys::loaihang(g->idgiohang), market::loaihang(item.loai));
        g->idVp = item.id;
        g->checkDangKeo = true;
        market().thaHang();
        if (!market().chonSLOpen()) break;
        for (int k = rnd.range(0, 4); k > 0; --k) market().COngTruVP(false);
        for (int k = rnd.range(0, 3); k > 0; --k) market().CongTruTien(true);
        if (rnd.range(0, 4) == 0) Stock(*game).takeOut(item, rnd.range(1, 4));  // an order took some meanwhile
        rnd.range(0, 5) ? market().ban() : market().DongDialogChonSL();
        break;
      }
      case 7:  // a stall tapped: cashed in, or bought when it is the next one
        openMarket();
        market().slot(rnd.range(0, stall()))->click();
        break;
      case 8: {  // a sea good dropped on a crate
        openPort();
        ItemThungHang* crate = port().crate(rnd.range(0, boat()));
        if (crate->trangThai() != seaport::chuacohang) break;
        crate->checkDangKeo = true;
        crate->nhanHang(seaGoods[static_cast<size_t>(rnd.range(0, static_cast<int>(seaGoods.size())))]);
        crate->checkDangKeo = false;
        break;
      }
      case 9:
      case 17:  // a crate tapped: unloaded, or the next boat bought
        openPort();
        port().crate(rnd.range(0, boat()))->Click();
        break;
      case 10:  // a trip finished at once
        openPort();
        port().crate(rnd.range(0, boat()))->dungVang();
        break;
      case 11: {  // goods come in: crops harvested, feed made
        ItemRef in = rnd.range(0, 2) ? ItemRef{LoaiKho::nongsan, rnd.range(0, 3)} : feedItem();
        Stock(*game).putIn(in, rnd.range(1, 5));
        break;
      }
      case 12:  // the warehouse full, or with room again
        store.setInt(keys::slkhomax, store.getInt(keys::slkho) + (rnd.range(0, 2) ? 0 : rnd.range(2, 24)));
        break;
      case 13:
      case 14:
        quickSeconds(rnd.range(1, 150));
        break;
      case 15:  // the game closed a while
        closeFor(rnd.range(1, 400));
        break;
      case 16:  // the dialogs closed
        if (dialog().isOpen()) dialog().Close();
        if (market().isOpen()) market().CLose();
        if (port().isOpen()) port().Close();
        break;
      default:  // gold and money come in from elsewhere (orders, level-ups)
        store.setInt(keys::coin, store.getInt(keys::coin) + 3);
        store.setInt(keys::usd, store.getInt(keys::usd) + 30);
        break;
    }
    expectBooksBalance(what);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace farmisle::testing
