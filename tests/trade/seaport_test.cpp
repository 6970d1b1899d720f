// The seaport: opening by level, boat prices, a trip on the wall clock (also across a close),
// unloading against the warehouse's room, finishing a trip, and the boats' tap rule.
#include <gtest/gtest.h>

#include "farming/farm_fixture.h"
#include "inventory/stock.h"
#include "trade/dialog_cang_bien.h"
#include "trade/item_sp_thuyen.h"
#include "trade/item_thung_hang.h"
#include "trade/seaport_rules.h"
#include "trade/thuyen.h"
#include "ui/notices/loai_key.h"
#include "ui/widgets/scroll_list.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// Drives the port as a player would, by taps and drags through the game's input, then checks the
// result in the store, where each boat's state sits under its own key. Boat i and crate i belong
// together throughout, numbered 0 to 5.
struct SeaportTest : FarmFixture {
  // The level is stored before startWithContent, so whatever comes up there finds it already set.
  // Four is the lowest level at which the port answers a tap.
  void startPort(int level = 4) {
    startFarm();
    store.setInt(keys::level, level);
    startWithContent();
  }
  DialogCangBien& port() { return *game->the<DialogCangBien>(); }
  ItemThungHang& crate(int i) { return *port().crate(i); }
  Thuyen& boat(int i) { return *port().boat(i); }
  const DataVPThuyen::VPThuyen& good(int i) {
    return game->the<const Content>()->thuyen.data.at(static_cast<size_t>(i));
  }
  // Aims at the middle of the node's tap area when it has one, otherwise at the node itself. The
  // two frames between press and release keep the tap short; a press held 0.3 s longer no longer
  // opens the port from a boat.
  void tapWorld(Node& n) {
    Vec2 p = screenOf(n.worldPosition() + (n.area ? n.area->offset : Vec2{}));
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  }
  // Drags sea good `id` from the list onto crate i, as a finger would.
  void send(int id, int i) {
    // A row without a parent is not in the list and cannot be dragged, so it becomes null here. An
    // id past the end of the rows throws from at().
    Node* row = port().rows.at(static_cast<size_t>(id))->node().parent()
                    ? &port().rows.at(static_cast<size_t>(id))->node()
                    : nullptr;
    // A failed ASSERT leaves only this helper; the calling test runs on with no drag made.
    ASSERT_NE(row, nullptr);
    dragThrough({row->worldPosition(), row->worldPosition() + Vec2{0, -60}, crate(i).node().worldPosition()});
  }
  std::string state(int i) { return store.getString(keys::trangthai(i)); }
};

}  // namespace

TEST_F(SeaportTest, ThePortOpensAtLevelFour) {
  startPort(3);
  tapWorld(*find("nha_quanly"));
  EXPECT_FALSE(port().isOpen());
  EXPECT_EQ(notices(), std::vector<std::string>{*noticeText(*game, LoaiKey::moocapdo, 4)});
  EXPECT_TRUE(find("nha_quanly/nha/pic")->sprite->grey);
  // One point short of the maximum, so that the single point added next lifts the level from 3 to
  // 4.
  store.setInt(keys::kinhnghiem, store.getInt(keys::kinhnghiemmax) - 1);
  manager().TangKinhNghiem(1);
  EXPECT_EQ(store.getInt(keys::level), 4);
  EXPECT_FALSE(find("nha_quanly/nha/pic")->sprite->grey) << "the level's check gives the port its colours";
  click("dialogLenLV/DongLenlv");
  seconds(3);
  tapWorld(*find("nha_quanly"));
  EXPECT_TRUE(port().isOpen());
}

TEST_F(SeaportTest, ThePortStaysShutWhileTheTourRuns) {
  startPort(4);
  // Written after the start and deleted again further down without a restart, so both taps depend
  // on the value at that moment.
  store.setInt(keys::huongdan, 30);
  tapWorld(*find("nha_quanly"));
  EXPECT_FALSE(port().isOpen());
  tapWorld(boat(0).node());
  EXPECT_FALSE(port().isOpen());
  store.deleteKey(keys::huongdan);
  tapWorld(*find("nha_quanly"));
  EXPECT_TRUE(port().isOpen());
}

TEST_F(SeaportTest, BoatsCostTenGoldMoreEachAndThereIsNoSeventh) {
  startPort();
  // The five boats cost 10 + 20 + 30 + 40 + 50 = 150, so gold never runs out and only the order of
  // buying can refuse a tap.
  store.setInt(keys::coin, 1000);
  tapWorld(*find("nha_quanly"));
  EXPECT_EQ(store.getInt(keys::slthuyen), 1);
  EXPECT_FALSE(find("thuyen1")->active()) << "a boat not owned is not moored";
  const int prices[] = {10, 20, 30, 40, 50};
  int coin = 1000;
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(seaport::boatPrice(k + 1), prices[k]);
    EXPECT_EQ(text("DialogCangThuongMai/window/ItemThungHang" + std::to_string(k + 1) + "/mua/txtGia"),
              std::to_string(prices[k]));
    // Boat 0 is owned from the start, so in round k the next one is k + 1 and k + 2 is one too
    // far. In the last round, k = 4, that would be crate 6, which does not exist.
    if (k + 2 < 6) {
      crate(k + 2).Click();  // a locked crate other than the next does nothing
      EXPECT_EQ(store.getInt(keys::coin), coin);
    }
    click("DialogCangThuongMai/window/ItemThungHang" + std::to_string(k + 1));
    coin -= prices[k];
    EXPECT_EQ(store.getInt(keys::coin), coin);
    EXPECT_EQ(state(k + 1), seaport::chuacohang);
    EXPECT_TRUE(find("thuyen" + std::to_string(k + 1))->active());
  }
  EXPECT_EQ(store.getInt(keys::slthuyen), 6);
  // The stored price goes up with every purchase, the last one included: 10 + 5 * 10 = 60, though
  // nothing is left to buy.
  EXPECT_EQ(store.getInt(keys::vangcanmothuyen), 60);
}

TEST_F(SeaportTest, ABoatWithTooLittleGoldIsNotBought) {
  startPort();
  // One short of the first boat's price of 10.
  store.setInt(keys::coin, 9);
  tapWorld(*find("nha_quanly"));
  click("DialogCangThuongMai/window/ItemThungHang1");
  EXPECT_EQ(store.getInt(keys::slthuyen), 1);
  EXPECT_EQ(store.getInt(keys::coin), 9);
}

TEST_F(SeaportTest, ATripTakesTheGoodsTimeAndBringsOneUnit) {
  startPort();
  tapWorld(*find("nha_quanly"));
  int usd = store.getInt(keys::usd);
  // Good 1 opens at level 5 and the port was started at 4, so the crate must stay empty.
  send(1, 0);
  EXPECT_EQ(state(0), seaport::chuacohang) << "a good locked by level cannot be dragged";
  seconds(1);  // the list the drag scrolled comes to rest
  port().scroll->scrollTo(0);
  send(0, 0);  // fish: 30 s
  EXPECT_EQ(state(0), seaport::dangmua);
  // The price is paid when the boat leaves, not when the goods are unloaded.
  EXPECT_EQ(store.getInt(keys::usd), usd - good(0).giamua);
  // Slightly over a second, so that exactly one whole second has been counted off: 30 - 1 = 29.
  seconds(1.05);
  EXPECT_EQ(text("DialogCangThuongMai/window/ItemThungHang0/than/dangdi/txtTime"), "0m 29s");
  EXPECT_NE(boat(0).node().worldPosition(), boat(0).posStart) << "the boat sails out";
  // Brings the trip to 30.05 s, just past its 30.
  seconds(29);
  EXPECT_EQ(state(0), seaport::danhanhang);
  EXPECT_EQ(boat(0).node().worldPosition(), boat(0).posStart);
  EXPECT_TRUE(boat(0).bubble->active());
  EXPECT_FALSE(find("DialogCangThuongMai/window/ItemThungHang0/than/dangdi")->active());
  EXPECT_TRUE(crate(0).daVe->active()) << "the crate says its goods wait";
  // The click that unloads also clears the trip: one unit goes to the warehouse, the state returns
  // to empty and the key naming the good is removed, which leaves the boat ready for another trip.
  click("DialogCangThuongMai/window/ItemThungHang0");
  EXPECT_FALSE(crate(0).daVe->active());
  EXPECT_EQ(countOf({LoaiKho::vpthuyen, 0}), 1);
  EXPECT_EQ(state(0), seaport::chuacohang);
  EXPECT_FALSE(store.hasKey(keys::idvpBoat("thuyen0")));
  EXPECT_FALSE(boat(0).bubble->active());
  expectLoadIsSum("unloading");
}

TEST_F(SeaportTest, WithTooLittleMoneyTheBoatStaysIdle) {
  startPort();
  store.setInt(keys::usd, good(0).giamua - 1);
  tapWorld(*find("nha_quanly"));
  send(0, 0);
  EXPECT_EQ(state(0), seaport::chuacohang);
  EXPECT_EQ(store.getInt(keys::usd), good(0).giamua - 1);
  EXPECT_EQ(notices(), std::vector<std::string>{*noticeText(*game, LoaiKey::khongdutien, 0)});
}

// Each case closes the game with 60 of the 120 seconds left. Closed for 10, 50 remain; for 30, 30
// remain; for 100, the trip ended 40 seconds before the reopening.
TEST_F(SeaportTest, ATripRunsOnWhileTheGameIsClosed) {
  // Closed for less than what is left, the boat is still out with the rest to go; for more,
  // it is moored with the goods.
  struct Case {
    double closed;
    const char* state;
  } cases[] = {{10, seaport::dangmua}, {30, seaport::dangmua}, {100, seaport::danhanhang}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closed);
    // Every case begins from an empty save, so no boat state is carried over from the one before.
    store.deleteAll();
    startPort(5);
    tapWorld(*find("nha_quanly"));
    send(1, 0);  // shrimp, from level 5: 120 s
    seconds(60);
    closeFor(c.closed);
    EXPECT_EQ(state(0), c.state);
    if (c.closed < 60) {
      EXPECT_EQ(boat(0).time, 60 - static_cast<int>(c.closed));
      // Still waiting at sea (50 s left) it lies out there facing out; inside its 40-second
      // way back (30 s left) it faces home and is under way.
      const bool waiting = boat(0).time > static_cast<int>(seaport::kSailSeconds);
      EXPECT_EQ(boat(0).di->active(), waiting);
      EXPECT_EQ(boat(0).ve->active(), !waiting);
      // Squared distance from the mooring; it is only compared with itself, so no root is needed.
      auto toPort = [&] {
        Vec2 d = boat(0).node().worldPosition() - boat(0).posStart;
        return d.x * d.x + d.y * d.y;
      };
      const float before = toPort();
      // With 50 s left, one second more gives 49, still above the 40 of the way back, so the boat
      // must not have moved. With 30 left it must have come closer.
      seconds(1);
      if (waiting)
        EXPECT_EQ(boat(0).node().worldPosition(), boat(0).posEnd);
      else
        EXPECT_LT(toPort(), before);
    } else {
      EXPECT_EQ(boat(0).node().worldPosition(), boat(0).posStart);
      EXPECT_TRUE(boat(0).bubble->active());
    }
  }
}

TEST_F(SeaportTest, AFullWarehouseKeepsTheGoodsOnTheCrate) {
  startPort();
  // A finished trip is written straight into the save and the game started again, which spares
  // sailing it. The good's key goes by the boat node's name, the state by its number.
  store.setString(keys::trangthai(0), seaport::danhanhang);
  store.setInt(keys::idvpBoat("thuyen0"), 2);
  // Capacity equal to the load leaves no room at all.
  store.setInt(keys::slkhomax, store.getInt(keys::slkho));
  startWithContent();
  tapWorld(*find("nha_quanly"));
  click("DialogCangThuongMai/window/ItemThungHang0");
  EXPECT_EQ(state(0), seaport::danhanhang);
  EXPECT_TRUE(store.hasKey(keys::idvpBoat("thuyen0")));
  EXPECT_EQ(notices(), std::vector<std::string>{*noticeText(*game, LoaiKey::khoday, 0)});
  // Room for exactly the one unit a trip brings; the same crate then unloads without a restart.
  store.setInt(keys::slkhomax, store.getInt(keys::slkho) + 1);
  click("DialogCangThuongMai/window/ItemThungHang0");
  EXPECT_EQ(countOf({LoaiKho::vpthuyen, 2}), 1);
  expectLoadIsSum("unloading after making room");
}

TEST_F(SeaportTest, FinishingATripBringsTheBoatHomeAtOnceForNothing) {
  startPort(5);
  tapWorld(*find("nha_quanly"));
  send(1, 0);
  seconds(2);
  // Read after the boat has left, so the price of the goods is already paid and any difference
  // would come from finishing early.
  int coin = store.getInt(keys::coin), usd = store.getInt(keys::usd);
  click("DialogCangThuongMai/window/ItemThungHang0/than/dangdi/dungVang");
  EXPECT_EQ(state(0), seaport::danhanhang);
  EXPECT_EQ(boat(0).node().worldPosition(), boat(0).posStart);
  EXPECT_EQ(store.getInt(keys::coin), coin);
  EXPECT_EQ(store.getInt(keys::usd), usd);
  // No time passes while closed and nearly two minutes of the trip would remain, so the finished
  // state can only come from the save.
  closeFor(0);
  EXPECT_EQ(state(0), seaport::danhanhang) << "saved at once";
}

TEST_F(SeaportTest, ABoatOpensThePortOnlyOnAShortTapWithTheMapFree) {
  // Not while a bought building floats unpaid (move = 2), nor on a long press; a short tap
  // with the map free opens it.
  struct Case {
    int move;
    double held;
    bool opens;
  } cases[] = {{2, 0, false}, {1, 0.3, false}, {1, 0, true}};
  for (const Case& c : cases) {
    // Gives each case its own number in a failure message: 20, 10.3 and 10.
    SCOPED_TRACE(c.move * 10 + c.held);
    store.deleteAll();
    startPort();
    store.setInt(keys::move, c.move);
    // Looked up again in every case, because startPort brings up a new scene. The press is spelled
    // out here since tapWorld has no way to hold it.
    Node& b = *find("thuyen0");
    Vec2 p = screenOf(b.worldPosition() + (b.area ? b.area->offset : Vec2{}));
    game->input().move(p);
    game->input().press(p);
    frames(2);
    if (c.held > 0) seconds(c.held);
    game->input().release(p);
    frames(1);
    EXPECT_EQ(port().isOpen(), c.opens);
  }
}
