#include <map>

#include "roads_fixture.h"

namespace farmisle::testing {
namespace {

// Cars one by one on small roads: the cap (one car per six tiles) is lifted here and tested
// on its own below.
class CarsTest : public RoadsFixture {
 protected:
  void play() {
    RoadsFixture::play();
    roads().duongMoiXe = 1;
  }
  // Lays the cells with road mode on, bringing no car.
  void layOnly(const std::vector<std::pair<int, int>>& cells) {
    roads().duongMoiXe = 1000;
    roadMode();
    lay(cells);
    click("dialogLamDuong/BatTatVeDuong");
    roads().duongMoiXe = 1;
  }
  // Asks for a car on (x, z).
  OtoDi* carOn(int x, int z) {
    size_t before = cars().size();
    roads().sinhXe(x, z);
    frames(1);
    auto all = cars();
    return all.size() > before ? all.back() : nullptr;
  }
  Cell cellOf(const OtoDi& c) { return manager().cellAt(c.node().worldPosition()); }
};

TEST_F(CarsTest, ACarAloneOnATileLeavesAtOnceAndFreesItsCell) {
  play();
  layOnly({{24, 16}});
  OtoDi* car = carOn(24, 16);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(road(24, 16), 2);
  seconds(0.2);
  EXPECT_TRUE(cars().empty());
  EXPECT_EQ(road(24, 16), 1);
  EXPECT_EQ(store.getInt(keys::sloto), 0);
}

TEST_F(CarsTest, OnTwoTilesACarDrivesBackAndForthSmoothly) {
  play();
  layOnly({{24, 16}, {25, 16}, {26, 16}, {27, 16}, {28, 16}, {29, 16}});
  // Only two of the six stay road.
  roadMode();
  click("dialogLamDuong/huyDuong");
  for (int x = 26; x < 30; ++x) tapCell(x, 16);
  click("dialogLamDuong/BatTatVeDuong");
  OtoDi* car = carOn(24, 16);
  ASSERT_NE(car, nullptr);
  std::vector<int> visited;
  float longestStep = 0;
  Vec2 last = car->node().worldPosition();
  for (int f = 0; f < 60 * 12; ++f) {
    frames(1);
    ASSERT_EQ(cars().size(), 1u);
    Vec2 p = car->node().worldPosition();
    longestStep = std::max(longestStep, std::sqrt((p - last).x * (p - last).x + (p - last).y * (p - last).y));
    last = p;
    int x = cellOf(*car).nx;
    if (visited.empty() || visited.back() != x) visited.push_back(x);
  }
  // At most 0.8 units a second: no jump from cell to cell.
  EXPECT_LE(longestStep, 0.8f / 60 * 2);
  ASSERT_GE(visited.size(), 4u);
  for (size_t k = 0; k < visited.size(); ++k) EXPECT_EQ(visited[k], k % 2 == 0 ? 24 : 25);
  // It turned back each time: the facing follows the direction.
  EXPECT_EQ(car->chieu, OtoDi::chieuCua(car->dem));
}

TEST_F(CarsTest, CarsNeverShareACellAndEachHoldsExactlyOne) {
  play();
  // A ring of twelve with four cars: they meet and turn back but never share.
  std::vector<std::pair<int, int>> ring = {{24, 16}, {25, 16}, {26, 16}, {27, 16}, {27, 17}, {27, 18},
                                           {27, 19}, {26, 19}, {25, 19}, {24, 19}, {24, 18}, {24, 17}};
  layOnly(ring);
  for (auto [x, z] : {std::pair{24, 16}, {27, 16}, {27, 19}, {24, 19}}) roads().sinhXe(x, z);
  frames(1);
  ASSERT_EQ(cars().size(), 4u);
  for (int f = 0; f < 60 * 30; ++f) {
    frames(1);
    auto all = cars();
    ASSERT_EQ(carsHeld(), static_cast<int>(all.size())) << "frame " << f;
    std::map<std::pair<int, int>, int> standing;
    for (OtoDi* c : all)
      if (!c->checkMove) {
        std::pair<int, int> at{c->x, c->y};
        ASSERT_EQ(++standing[at], 1) << "frame " << f;
      }
  }
  EXPECT_EQ(store.getInt(keys::sloto), static_cast<int>(cars().size()));
}

TEST_F(CarsTest, ACarWithOnlyATakenWayLeavesAndOneWithRoomBehindTurnsBack) {
  play();
  layOnly({{24, 16}, {25, 16}, {26, 16}});
  roads().sinhXe(24, 16);
  roads().sinhXe(25, 16);
  frames(1);
  ASSERT_EQ(cars().size(), 2u);
  OtoDi* middle = cars().back();
  seconds(0.1);
  // The end car's one neighbour is held by the middle car, which drives on to the free end.
  auto all = cars();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front(), middle);
  EXPECT_EQ(road(24, 16), 1);
}

TEST_F(CarsTest, RemovingARoadUnderACarsPathLeavesNoCellHeld) {
  play();
  layOnly({{24, 16}, {25, 16}, {26, 16}, {27, 16}});
  ASSERT_NE(carOn(24, 16), nullptr);
  seconds(0.5);
  roadMode();
  click("dialogLamDuong/huyDuong");
  tapCell(25, 16);
  click("dialogLamDuong/BatTatVeDuong");
  seconds(10);
  EXPECT_EQ(road(25, 16), 0);
  EXPECT_EQ(carsHeld(), static_cast<int>(cars().size()));
}

TEST_F(CarsTest, ATileRemovedUnderACarAndLaidAgainAtOnceStaysTheCarsCell) {
  play();
  layOnly({{24, 16}, {25, 16}, {26, 16}, {27, 16}});
  OtoDi* car = carOn(25, 16);
  ASSERT_NE(car, nullptr);
  seconds(0.1);
  ASSERT_TRUE(car->checkMove);
  Cell held = manager().cellAt(car->posEnd);
  ASSERT_EQ(road(held.nx, held.nz), 2);
  roadMode();
  click("dialogLamDuong/huyDuong");
  tapCell(held.nx, held.nz);
  click("dialogLamDuong/BatTatVeDuong");
  roadMode();
  tapCell(held.nx, held.nz);
  click("dialogLamDuong/BatTatVeDuong");
  ASSERT_TRUE(car->checkMove);  // still on its way into the cell
  EXPECT_NE(roads().tileAt(held.nx, held.nz), nullptr);
  EXPECT_EQ(road(held.nx, held.nz), 2);
  // Cars asked for everywhere never join it there.
  for (int x = 24; x <= 27; ++x) roads().sinhXe(x, 16);
  seconds(10);
  EXPECT_EQ(carsHeld(), static_cast<int>(cars().size()));
}

// A car walled in at a dead end vanishes; a new one starts at a road end a few seconds later,
// so the count never stays under the cap for long, over minutes of driving and several seeds.
TEST_F(CarsTest, AVanishedCarIsReplacedAndTheCountComesBackToTheCap) {
  std::vector<std::pair<int, int>> path;  // a winding road of 20 tiles with two dead ends
  for (int x = 23; x <= 30; ++x) path.push_back({x, 16});
  for (int z = 17; z <= 22; ++z) path.push_back({30, z});
  for (int x = 29; x >= 24; --x) path.push_back({x, 22});
  path.push_back({27, 19});  // and a lone tile, where a car vanishes at once
  for (uint64_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    store.deleteAll();
    options.seed = seed;
    RoadsFixture::play();
    layOnly(path);
    roads().duongMoiXe = 6;
    ASSERT_EQ(roads().xeToiDa(), 3);
    for (auto [x, z] : {std::pair{23, 16}, {30, 20}, {27, 19}}) roads().sinhXe(x, z);
    frames(1);
    ASSERT_EQ(store.getInt(keys::sloto), 3);
    int vanished = 0, below = 0, longestBelow = 0;
    for (int step = 0; step < 4 * 180; ++step) {  // three minutes, a quarter second at a time
      const int before = store.getInt(keys::sloto);
      seconds(0.25);
      const int now = store.getInt(keys::sloto);
      if (now < before) vanished += before - now;
      below = now < 3 ? below + 1 : 0;
      longestBelow = std::max(longestBelow, below);
      ASSERT_EQ(static_cast<int>(cars().size()), now);
    }
    EXPECT_GT(vanished, 0);
    EXPECT_LE(longestBelow * 0.25, VeDuong::kRefill + 1.5);
    EXPECT_EQ(store.getInt(keys::sloto), 3);
  }
}

TEST_F(CarsTest, CarsAreCappedByTheRoadsPresentAndByTwelve) {
  RoadsFixture::play();
  roadMode();
  std::vector<std::pair<int, int>> block = freeBlock(9);
  lay(block);  // 54 tiles: nine sixth tiles, nine cars at most
  click("dialogLamDuong/BatTatVeDuong");
  EXPECT_EQ(roads().xeToiDa(), 9);
  EXPECT_LE(store.getInt(keys::sloto), 9);
  for (auto [x, z] : block) roads().sinhXe(x, z);
  frames(1);
  EXPECT_EQ(store.getInt(keys::sloto), 9);
  EXPECT_EQ(cars().size(), 9u);

  // A car on a taken cell is never spawned; with roads enough the cap stops at twelve.
  roadMode();
  std::vector<std::pair<int, int>> more;
  for (int x = 23; x <= 28; ++x) more.push_back({x, 22});
  for (int x = 29; x <= 33; ++x) more.push_back({x, 22});
  for (int x = 29; x <= 32; ++x) more.push_back({x, 21});
  for (int x = 29; x <= 31; ++x) more.push_back({x, 20});
  lay(more);  // 72 tiles
  click("dialogLamDuong/BatTatVeDuong");
  EXPECT_EQ(roads().xeToiDa(), 12);
  block.insert(block.end(), more.begin(), more.end());
  for (auto [x, z] : block) roads().sinhXe(x, z);
  frames(1);
  EXPECT_EQ(store.getInt(keys::sloto), 12);
  EXPECT_EQ(carsHeld(), 12);
}

TEST_F(CarsTest, RemovingAndLayingTheSameTileAgainBringsNoMoreCarsThanTheRoadsAllow) {
  RoadsFixture::play();
  roadMode();
  // A ring of twelve: two cars.
  lay({{23, 19},
       {24, 19},
       {25, 19},
       {26, 19},
       {26, 20},
       {26, 21},
       {26, 22},
       {25, 22},
       {24, 22},
       {23, 22},
       {23, 21},
       {23, 20}});
  ASSERT_EQ(store.getInt(keys::sloto), 2);
  // Every sixth tile laid asks for a car; twelve tiles still allow two.
  for (int k = 0; k < 24; ++k) {
    click("dialogLamDuong/huyDuong");
    tapCell(23, 22);
    click("dialogLamDuong/BatTatVeDuong");
    roadMode();
    tapCell(23, 22);
    ASSERT_LE(store.getInt(keys::sloto), 2) << "after " << k + 1 << " tiles laid again";
  }
  EXPECT_EQ(store.getInt(keys::slduong), 36);
  EXPECT_EQ(static_cast<int>(cars().size()), store.getInt(keys::sloto));
  EXPECT_EQ(carsHeld(), store.getInt(keys::sloto));
}

TEST_F(CarsTest, TheBubblePaysMoneyOrExperienceAndComesBack) {
  play();
  layOnly({{24, 16}, {25, 16}, {26, 16}, {27, 16}});
  OtoDi* car = carOn(24, 16);
  ASSERT_NE(car, nullptr);
  Node* bubble = car->node().child(4);
  EXPECT_FALSE(bubble->active());
  seconds(8.1);
  ASSERT_TRUE(bubble->active());
  bool money = car->loai == 0;
  EXPECT_EQ(bubble->child(0)->active(), money);
  EXPECT_EQ(bubble->child(1)->active(), !money);
  int usd = store.getInt(keys::usd), exp = store.getInt(keys::kinhnghiem);
  game->camera().position = bubble->worldPosition();
  frames(1);
  click(car->node().name() + "/icon");
  EXPECT_FALSE(bubble->active());
  seconds(3);  // the fly-in lands
  if (money) {
    EXPECT_GE(store.getInt(keys::usd) - usd, 1);
    EXPECT_LE(store.getInt(keys::usd) - usd, 2);
  } else {
    EXPECT_EQ(store.getInt(keys::kinhnghiem) - exp, 1);
  }
  seconds(5.5);
  EXPECT_TRUE(bubble->active());
}

}  // namespace
}  // namespace farmisle::testing
