/*
 * Plays land purchases through the real input path: a tap on a parcel opens the dialog, a click on
 * one of its buttons pays, and the results are read from the store, the parcels and the occupancy
 * cells. A parcel's unLock goes from 0 (locked) to 1 (can be bought) to 2 (open); buying one opens
 * its cells and moves its locked neighbours from 0 to 1. Calling startGame again on the same store
 * acts as a restart, which shows what was saved.
 */
#include "world/dialog_mo_rong_dat.h"
#include "world/odat_mo_rong.h"
#include "world_fixture.h"

namespace farmisle::testing {
namespace {

class LandTest : public WorldFixture {
 protected:
  OdatMoRong& parcel(const std::string& name) { return *find(name)->get<OdatMoRong>(); }
  DialogMoRongDat& dialog() { return *game->the<DialogMoRongDat>(); }
  // Taps the middle of the parcel's touch area. The camera is moved there first because the screen
  // point depends on it, and the press is held for two frames so that it counts as a tap and not a
  // long hold. The node must exist and have an area.
  void tapParcel(const std::string& name) {
    Node* n = find(name);
    Vec2 p = n->worldPosition() + n->area->offset;
    game->camera().position = p;
    frames(1);
    Vec2 screen = game->camera().worldToScreen(p);
    game->input().move(screen);
    game->input().press(screen);
    frames(2);
    game->input().release(screen);
    frames(1);
  }
  int tool(int id) { return store.getInt(keys::slvpoto(id)); }
  // Every cell of the parcel's footprint holds v.
  bool cellsAre(const std::string& name, int v) {
    const ParcelLayout* p = shippedContent().island.parcel(name);
    // The footprint runs from the parcel's first cell over sizeX by sizeZ cells, and one differing
    // cell is enough to fail.
    for (int i = 0; i < p->sizeX; ++i)
      for (int j = 0; j < p->sizeZ; ++j)
        if (at({p->cell.nx + i, p->cell.nz + j}) != v) return false;
    return true;
  }
};

TEST_F(LandTest, ParcelsStartLockedOrBuyableAsTheIslandSays) {
  play();
  EXPECT_EQ(parcel("modat00").unLock, 0);
  EXPECT_FALSE(find("modat00/bong")->active());
  EXPECT_TRUE(cellsAre("modat00", 1));
  EXPECT_EQ(parcel("modat11").unLock, 1);
  EXPECT_TRUE(find("modat11/bong")->active());
  EXPECT_TRUE(cellsAre("modat11", 1));
  // Locked land is drawn dimmer than land that can be bought next.
  EXPECT_NE(find("modat00/land")->sprite->tint, find("modat11/land")->sprite->tint);
  // A locked parcel takes no tap.
  tapParcel("modat00");
  EXPECT_FALSE(dialog().isOpen());
}

TEST_F(LandTest, TheFirstParcelCostsAHundredAndOneOfEachToolAndOpensItsNeighbours) {
  play(10, 2000);
  // Read before the purchase, which takes one of each of the three tools and so lowers this load
  // by 3.
  int load = store.getInt(keys::slkho);
  tapParcel("modat11");
  ASSERT_TRUE(dialog().isOpen());
  // The panel shows what the player has, then what is needed.
  EXPECT_EQ(text("DialogMoRongDat/window/yeuCau0/txtTien"), "2000/100");
  EXPECT_EQ(text("DialogMoRongDat/window/yeuCau1/txtXeng"), "2/1");
  EXPECT_EQ(dialog().slCoin, 0);
  EXPECT_TRUE(dialog().DuVp->active());
  EXPECT_FALSE(dialog().ThieuVP->active());
  click("DialogMoRongDat/window/DuVp/btnMoRong");
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(store.getInt(keys::usd), 1900);
  for (int t : {0, 9, 10}) EXPECT_EQ(tool(t), 1) << t;
  EXPECT_EQ(store.getInt(keys::slkho), load - 3);
  // The next parcel costs 100 + 30. Each tool's need was 1 and grows by 0 or 1 at random, hence
  // the range 1 to 2 below.
  EXPECT_EQ(store.getInt(keys::sltienmodat), 130);
  for (const char* k : {keys::slxengmodat, keys::slbocaomodat, keys::slxedaymodat}) {
    EXPECT_GE(store.getInt(k), 1);
    EXPECT_LE(store.getInt(k), 2);
  }
  EXPECT_EQ(store.getInt(keys::damorong("modat11")), 1);
  EXPECT_EQ(parcel("modat11").unLock, 2);
  EXPECT_TRUE(cellsAre("modat11", 0));
  EXPECT_FALSE(find("modat11/land")->active());
  EXPECT_NE(game->scene().find("phaoHoa"), nullptr);

  // Neighbours: locked ones become buyable; those already buyable or open stay as they were.
  struct Case {
    const char* name;
    int unLock;
  };
  // modat00 stays locked because it borders modat10, not modat11; the next test opens it by buying
  // modat10.
  for (Case c : {Case{"modat01", 1}, Case{"modat12", 1}, Case{"modat10", 1}, Case{"modat00", 0}})
    EXPECT_EQ(parcel(c.name).unLock, c.unLock) << c.name;
  EXPECT_TRUE(find("modat01/bong")->active());
}

TEST_F(LandTest, EachParcelBoughtCostsThirtyMoreAndOpensOnlyItsLockedNeighbours) {
  play(10, 100000);
  struct Case {
    const char* parcel;
    int price;
    std::vector<const char*> nowBuyable;                 // locked neighbours before the purchase
    std::vector<std::pair<const char*, int>> unchanged;  // neighbours already buyable or open
  };
  // The order matters: modat12 can be bought only after modat11, and modat13 only after modat12,
  // while modat10 is on sale from the start. Prices follow the order of purchase, not the parcel:
  // 100, 130, 160, 190.
  const Case cases[] = {
      {"modat11", 100, {"modat01", "modat12"}, {{"modat10", 1}}},
      {"modat12", 130, {"modat02", "modat13"}, {{"modat22", 1}, {"modat11", 2}}},
      {"modat13", 160, {"modat23", "modat14"}, {{"modat12", 2}}},
      {"modat10", 190, {"modat00"}, {{"modat11", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parcel);
    // Five of each is enough for all four purchases: a need starts at 1 and grows by at most 1
    // each time, so the fourth asks for 4 at most.
    for (int t : {0, 9, 10}) store.setInt(keys::slvpoto(t), 5);
    // The needs are saved before buying, since the purchase takes tools by the old needs and then
    // overwrites them with the new ones.
    const int xeng = store.getInt(keys::slxengmodat), boCao = store.getInt(keys::slbocaomodat),
              xeDay = store.getInt(keys::slxedaymodat);
    const int usd = store.getInt(keys::usd);
    ASSERT_EQ(parcel(c.parcel).unLock, 1);
    for (const char* n : c.nowBuyable) ASSERT_EQ(parcel(n).unLock, 0) << n;
    tapParcel(c.parcel);
    ASSERT_TRUE(dialog().isOpen());
    EXPECT_EQ(text("DialogMoRongDat/window/yeuCau0/txtTien"), std::to_string(usd) + "/" + std::to_string(c.price));
    click("DialogMoRongDat/window/DuVp/btnMoRong");
    EXPECT_EQ(usd - store.getInt(keys::usd), c.price);
    EXPECT_EQ(store.getInt(keys::sltienmodat), c.price + 30);
    EXPECT_EQ(tool(10), 5 - xeng);
    EXPECT_EQ(tool(0), 5 - boCao);
    EXPECT_EQ(tool(9), 5 - xeDay);
    // Each tool's need grows by 0 or 1.
    EXPECT_GE(store.getInt(keys::slxengmodat) - xeng, 0);
    EXPECT_LE(store.getInt(keys::slxengmodat) - xeng, 1);
    EXPECT_GE(store.getInt(keys::slxedaymodat) - xeDay, 0);
    EXPECT_LE(store.getInt(keys::slxedaymodat) - xeDay, 1);
    EXPECT_EQ(parcel(c.parcel).unLock, 2);
    EXPECT_TRUE(cellsAre(c.parcel, 0));
    for (const char* n : c.nowBuyable) {
      EXPECT_EQ(parcel(n).unLock, 1) << n;
      EXPECT_TRUE(find(std::string(n) + "/bong")->active()) << n;
    }
    for (auto [n, u] : c.unchanged) EXPECT_EQ(parcel(n).unLock, u) << n;
  }
  // After a restart the four are open and the land around them still buyable.
  startGame();
  for (const Case& c : cases) EXPECT_EQ(parcel(c.parcel).unLock, 2) << c.parcel;
  for (const char* n : {"modat00", "modat01", "modat02", "modat14", "modat23"}) EXPECT_EQ(parcel(n).unLock, 1) << n;
  // Four purchases have raised the price from 100 to 100 + 4 * 30, and the restart keeps it.
  EXPECT_EQ(store.getInt(keys::sltienmodat), 220);
}

TEST_F(LandTest, TheGoldPriceIsOneForAnyMoneyShortAndTwoPerMissingTool) {
  struct Case {
    const char* what;
    int usd, xeng, boCao, xeDay;
    int gold;
    int xeDayNeed = 1;
    const char* missing = "";  // what the panel says is short
  };
  // A shortfall of money adds 1 whatever its size, and each missing tool adds 2. With 0 of 2 xeDay
  // the price is 2 * 2 = 4; with 5 of 100 money and all three tools missing it is 1 + 3 * 2 = 7.
  const Case cases[] = {
      {"everything there", 500, 2, 2, 2, 0},
      {"money short by one", 99, 2, 2, 2, 1, 1, "Missing money"},
      {"money short by all", 0, 2, 2, 2, 1, 1, "Missing money"},
      {"one tool short by two", 500, 2, 2, 0, 4, 2, "Missing material"},
      {"all short", 5, 0, 0, 0, 7, 1, "Missing money and material"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the last row's balances and raised needs, so that each row starts as a new game.
    store.deleteAll();
    play(10, c.usd);
    store.setInt(keys::slvpoto(10), c.xeng);
    store.setInt(keys::slvpoto(0), c.boCao);
    store.setInt(keys::slvpoto(9), c.xeDay);
    store.setInt(keys::slxedaymodat, c.xeDayNeed);
    // Tapped only after the balances are set, so that the opened panel prices this row's
    // shortfall.
    tapParcel("modat11");
    EXPECT_EQ(dialog().slCoin, c.gold);
    EXPECT_EQ(dialog().ThieuVP->active(), c.gold > 0);
    if (c.gold > 0) {
      EXPECT_EQ(text("DialogMoRongDat/window/ThieuVP/btnDungVang/txtCoin"), std::to_string(c.gold));
      EXPECT_EQ(text("DialogMoRongDat/window/ThieuVP/txtThieu"), c.missing);
    }
  }
}

TEST_F(LandTest, GoldMakesUpTheShortfallAndTakesNothingElse) {
  play(10, 50, 3);
  store.setInt(keys::slvpoto(9), 0);
  tapParcel("modat11");
  // Money is 50 of 100, which adds 1, and one xeDay is missing, which adds 2; the player's 3 gold
  // pays exactly that.
  ASSERT_EQ(dialog().slCoin, 1 + 2);
  // A press on a missing requirement says what is wrong.
  click("DialogMoRongDat/window/yeuCau3");
  EXPECT_EQ(notice(), "Not enough item!");
  click("DialogMoRongDat/window/ThieuVP/btnDungVang");
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(store.getInt(keys::usd), 50);
  EXPECT_EQ(tool(10), 2);
  EXPECT_EQ(tool(0), 2);
  // Paying with gold leaves the price at 100, whereas a purchase with money and tools raises it by
  // 30.
  EXPECT_EQ(store.getInt(keys::sltienmodat), 100);
  EXPECT_EQ(parcel("modat11").unLock, 2);

  // Without the gold: the notice, and nothing changes.
  seconds(1.1);  // the first notice has gone
  tapParcel("modat01");
  // Buying modat11 with gold has put modat01 on sale as well. The player still has 50 money and no
  // xeDay, and now no gold either, so this purchase must be refused.
  ASSERT_GT(dialog().slCoin, 0);
  click("DialogMoRongDat/window/ThieuVP/btnDungVang");
  EXPECT_EQ(notice(), "Not enough coin");
  EXPECT_EQ(parcel("modat01").unLock, 1);
  EXPECT_TRUE(dialog().isOpen());
}

TEST_F(LandTest, ABoughtParcelStaysOpenAcrossARestartAndItsBuildingsKeepTheirCells) {
  play();
  tapParcel("modat11");
  click("DialogMoRongDat/window/DuVp/btnMoRong");
  // A field plot on the new land.
  GridObject* plot = buy(3, 0);
  ASSERT_NE(plot, nullptr);
  dragTo(plot->name(), {16, 16});
  click("DialogMove/btnYes");
  ASSERT_EQ(at({16, 16}), 1);

  startGame();
  EXPECT_EQ(parcel("modat11").unLock, 2);
  EXPECT_FALSE(find("modat11/land")->active());
  EXPECT_EQ(parcel("modat12").unLock, 1);
  // Loading has to free the parcel's cells without wiping those of the building on it; if this
  // read 0, another building could be placed over the plot.
  EXPECT_EQ(at({16, 16}), 1);  // the plot's cells
  EXPECT_EQ(at({20, 20}), 0);  // the rest of the parcel is free
  EXPECT_NE(game->scene().find("phaoHoa"), nullptr);
}

TEST_F(LandTest, NoLandIsBoughtDuringTheTour) {
  // Started without play(), which the other tests use to get past the tour. modat11 would
  // otherwise open the dialog on this tap.
  startGame();
  tapParcel("modat11");
  EXPECT_FALSE(dialog().isOpen());
}

}  // namespace
}  // namespace farmisle::testing
