// The warehouse's load and capacity: the room rule of tangkho, the counters, and the stock
// helper every subsystem puts goods in and takes them out with.
#include "inventory/stock.h"

#include <gtest/gtest.h>

#include "farming/farm_fixture.h"
#include "ui/notices/loai_key.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct StockTest : FarmFixture {
  void SetUp() override { startFarm(); }
  // Sets the load to `load` by holding that many units of the first crop besides the tools.
  void holdLoad(int load, int capacity) {
    store.setInt(keys::slkhomax, capacity);
    int tools = sumOfCounts() - countOf({LoaiKho::nongsan, 0});
    store.setInt(keys::slnongsan(0), load - tools);
    store.setInt(keys::slkho, load);
  }
};

const ItemRef kWheat{LoaiKho::nongsan, 0};

}  // namespace

TEST_F(StockTest, TangkhoAllowsALoadUpToTheCapacityAndNoMore) {
  struct Case {
    int load, capacity, n;
    bool ok;
    int loadAfter;
  } cases[] = {
      {49, 50, 1, true, 50},                           // exactly full is allowed
      {50, 50, 1, false, 50},                          // one more is not
      {49, 50, 2, false, 49},                          // all or nothing, though one would fit
      {50, 50, 0, true, 50},  {51, 50, 0, false, 51},  // already over (the video reward can do that)
      {50, 50, -3, true, 47},                          // taking room back always works
  };
  for (const Case& c : cases) {
    holdLoad(c.load, c.capacity);
    EXPECT_EQ(kho().tangkho(c.n), c.ok) << c.load << "/" << c.capacity << " + " << c.n;
    EXPECT_EQ(store.getInt(keys::slkho), c.loadAfter) << c.load << "/" << c.capacity << " + " << c.n;
    if (c.ok) {
      EXPECT_EQ(text("GUI/SLKHO"), std::to_string(c.loadAfter) + "/" + std::to_string(c.capacity));
    }
  }
}

TEST_F(StockTest, ANewGameHoldsTwoOfEveryToolAndTheCounterSaysSo) {
  size_t tools = shippedContent().oto.data.size();
  EXPECT_EQ(store.getInt(keys::slkho), static_cast<int>(2 * tools));
  EXPECT_EQ(text("GUI/SLKHO"), std::to_string(2 * tools) + "/50");
  expectLoadIsSum("a new game");
}

TEST_F(StockTest, PuttingInRaisesCountAndLoadOrRefusesWithTheFullNotice) {
  Stock stock(*game);
  holdLoad(48, 50);
  EXPECT_TRUE(stock.putIn(kWheat, 2, Vec2{14, -13}));
  EXPECT_EQ(store.getInt(keys::slkho), 50);
  expectLoadIsSum("putting two in");
  int wheat = countOf(kWheat);

  EXPECT_FALSE(stock.putIn(kWheat, 1, Vec2{14, -13}));
  EXPECT_EQ(countOf(kWheat), wheat);
  EXPECT_EQ(store.getInt(keys::slkho), 50);
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::khoday, 0).value()});
  // Over the open dialogs when no building is concerned.
  EXPECT_FALSE(stock.putIn(kWheat, 1));
  EXPECT_EQ(find("thongbaocanvas/ThongBao")->child(0)->label->text, noticeText(*game, LoaiKey::khoday, 0).value());
}

TEST_F(StockTest, TakingOutNeedsTheUnitsAndTakesEveryLineOrNone) {
  Stock stock(*game);
  const ItemRef brick{LoaiKho::vpoto, 5}, nail{LoaiKho::vpoto, 7};
  int load = stock.load();
  EXPECT_FALSE(stock.takeOut(brick, 3));                             // two in storage
  EXPECT_FALSE(stock.takeOut({{brick, 1}, {nail, 1}, {brick, 2}}));  // three bricks in all
  EXPECT_FALSE(stock.takeOut(brick, -1));
  EXPECT_EQ(countOf(brick), 2);
  EXPECT_EQ(stock.load(), load);

  EXPECT_TRUE(stock.takeOut({{brick, 2}, {nail, 1}}));
  EXPECT_EQ(countOf(brick), 0);
  EXPECT_EQ(countOf(nail), 1);
  EXPECT_EQ(stock.load(), load - 3);
  EXPECT_EQ(text("GUI/SLKHO"), std::to_string(load - 3) + "/50");
  expectLoadIsSum("taking out two lines");
}

TEST_F(StockTest, TheVideoToolRewardMayPassTheCapacityAndThenNothingFits) {
  Stock stock(*game);
  holdLoad(50, 50);
  stock.putInOverCapacity({LoaiKho::vpoto, 3}, 1);
  EXPECT_EQ(stock.load(), 51);
  expectLoadIsSum("the reward");
  EXPECT_EQ(text("GUI/SLKHO"), "51/50");
  EXPECT_FALSE(stock.putIn(kWheat, 0));
  EXPECT_TRUE(stock.takeOut({LoaiKho::vpoto, 3}, 1));
  EXPECT_TRUE(stock.putIn(kWheat, 0));
}
