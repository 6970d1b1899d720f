// Field plots: growth pictures by the time left, the one-second tick and its saved keys,
// finishing with gold, restoring after the game was closed, and the tutorial's plot steps.
#include "farming/odat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/saved_countdown.h"
#include "core/tutorial.h"
#include "farming/farm_fixture.h"
#include "inventory/stock.h"
#include "ui/notices/loai_key.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct OdatTest : FarmFixture {
  const DataNongSan::NongSan& crop(int i) { return game->the<const Content>()->ns.data.at(static_cast<size_t>(i)); }
  std::string picture(const std::string& name) {
    Odat& o = plot(name);
    return o.crop->active() ? o.crop->sprite->picture : "";
  }
};

}  // namespace

TEST_F(OdatTest, TheCropPassesItsThreePicturesByTheTimeLeft) {
  editContent().ns.data[0].time = 61;
  startFarm();
  Odat& o = plot("nhadacbiet00");
  o.trongCay(0);
  seconds(0.5);  // the planting effect, then the young crop
  const auto& c = crop(0);
  EXPECT_EQ(picture("nhadacbiet00"), c.gd1);
  // Boundaries: gd1 from 61 down to 31 seconds left, gd2 from 30 to 1, ripe at 0.
  struct Case {
    int left;
    std::string picture;
  } cases[] = {{60, c.gd1}, {31, c.gd1}, {30, c.gd2}, {1, c.gd2}, {0, c.gd3}};
  for (const Case& k : cases) {
    while (o.time > k.left) quickSeconds(0.25);
    EXPECT_EQ(o.time, k.left);
    EXPECT_EQ(picture("nhadacbiet00"), k.picture) << k.left << " s left";
  }
  EXPECT_TRUE(o.swaying());
  EXPECT_TRUE(o.ripe());
}

TEST_F(OdatTest, PlantingChargesTheSeedAndEachTickSavesTheTimer) {
  startFarm();
  int usd = store.getInt(keys::usd);
  Odat& o = plot("nhadacbiet01");
  o.idHatGiong(1);
  EXPECT_EQ(store.getInt(keys::usd), usd - crop(1).giamua);
  EXPECT_EQ(store.getInt(keys::idcay("nhadacbiet01")), 1);
  EXPECT_EQ(store.getInt(keys::time("nhadacbiet01")), crop(1).time);
  seconds(3.05);
  EXPECT_EQ(store.getInt(keys::time("nhadacbiet01")), crop(1).time - 3);
  EXPECT_EQ(store.getInt(keys::timethuc("nhadacbiet01")), manager().TimeThuc());
  // A planted plot ignores further seeds.
  o.idHatGiong(0);
  EXPECT_EQ(store.getInt(keys::usd), usd - crop(1).giamua);
  EXPECT_EQ(o.id, 1);

  // Without the money the plot stays empty and says so.
  store.setInt(keys::usd, crop(1).giamua - 1);
  plot("nhadacbiet00").idHatGiong(1);
  EXPECT_FALSE(plot("nhadacbiet00").checkTrong);
  EXPECT_FALSE(store.hasKey(keys::idcay("nhadacbiet00")));
  EXPECT_EQ(store.getInt(keys::usd), crop(1).giamua - 1);
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::khongdutien, 0).value()});
}

TEST_F(OdatTest, FinishingWithGoldCostsTheWholeMinutesLeftPlusOne) {
  struct Case {
    int left, price;
  } cases[] = {{59, 1}, {60, 2}, {185, 4}};
  for (const Case& k : cases) EXPECT_EQ(SavedCountdown::goldPrice(k.left), k.price) << k.left;

  editContent().ns.data[1].time = 185;
  startFarm();
  Odat& o = plot("nhadacbiet00");
  o.trongCay(1);
  // One gold short: growth goes on.
  store.setInt(keys::coin, 3);
  o.dungVang();
  EXPECT_EQ(o.time, 185);
  EXPECT_EQ(store.getInt(keys::coin), 3);
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::khongduvang, 0).value()});
  // Exactly the price: paid, and ripe within the second.
  store.setInt(keys::coin, 4);
  o.dungVang();
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(text("GUI/coinBox/txtCoin"), "0");
  seconds(1);
  EXPECT_TRUE(o.ripe());
  EXPECT_EQ(picture("nhadacbiet00"), crop(1).gd3);
}

TEST_F(OdatTest, ACropFinishedWithGoldOrAVideoIsStillRipeWhenTheGameOpensAtOnce) {
  editContent().ns.data[1].time = 185;
  struct Case {
    const char* path;
    void (Odat::*finish)();
    int coinAfter;
  } cases[] = {{"gold", &Odat::dungVang, 6}, {"video", &Odat::OnAdsSuccess, 10}};
  for (const Case& k : cases) {
    startFarm();
    store.setInt(keys::coin, 10);
    Odat& o = plot("nhadacbiet00");
    o.trongCay(1);
    seconds(2.5);
    (o.*k.finish)();
    EXPECT_EQ(store.getInt(keys::time("nhadacbiet00")), 0) << k.path;
    // Closed before the next tick could ripen it.
    closeFor(0);
    Odat& back = plot("nhadacbiet00");
    EXPECT_TRUE(back.ripe()) << k.path;
    EXPECT_EQ(picture("nhadacbiet00"), crop(1).gd3) << k.path;
    EXPECT_TRUE(back.swaying()) << k.path;
    EXPECT_EQ(store.getInt(keys::coin), k.coinAfter) << k.path;
    seconds(2);
    EXPECT_TRUE(back.ripe()) << k.path;
    game->close();
    game.reset();
    store.deleteAll();
  }
}

TEST_F(OdatTest, ACropThatRipensOnItsOwnSavesItAsRipe) {
  editContent().ns.data[0].time = 3;
  startFarm();
  Odat& o = plot("nhadacbiet00");
  o.trongCay(0);
  while (!o.ripe()) quickSeconds(0.25);
  EXPECT_EQ(store.getInt(keys::time("nhadacbiet00")), 0);
  EXPECT_EQ(store.getInt(keys::timethuc("nhadacbiet00")), manager().TimeThuc());
  closeFor(0);
  EXPECT_TRUE(plot("nhadacbiet00").ripe());
}

TEST_F(OdatTest, TimeSpentClosedCountsAsGrowth) {
  editContent().ns.data[2].capmo = 1;
  editContent().ns.data[2].time = 300;
  startFarm();
  plot("nhadacbiet00").trongCay(2);
  plot("nhadacbiet01").trongCay(2);
  seconds(0.5);
  closeFor(200);
  Odat& a = plot("nhadacbiet00");
  EXPECT_TRUE(a.checkTrong);
  EXPECT_EQ(picture("nhadacbiet00"), crop(2).gd1);
  EXPECT_NEAR(a.time, 100, 1);
  seconds(1);
  EXPECT_EQ(picture("nhadacbiet00"), crop(2).gd2);

  closeFor(300);
  EXPECT_TRUE(plot("nhadacbiet01").ripe());
  EXPECT_EQ(picture("nhadacbiet01"), crop(2).gd3);
  EXPECT_TRUE(plot("nhadacbiet01").swaying());
  // A clock set back counts no time at all: the crop neither grows nor loses time.
  store.setInt(keys::timethuc("nhadacbiet00"), manager().TimeThuc() + 50);
  store.setInt(keys::time("nhadacbiet00"), 90);
  closeFor(0);
  EXPECT_EQ(plot("nhadacbiet00").time, 90);
}

// The clock ran a year ahead, then was put right: the span it went back earns nothing, and a
// day closed afterwards counts in full.
TEST_F(OdatTest, AClockPutRightAfterRunningAYearAheadCountsTheTimeClosedAfterwards) {
  editContent().ns.data[2].capmo = 1;
  editContent().ns.data[2].time = 29;
  startFarm();
  const LocalTime right = clock.now();
  clock.set(makeLocalTime(right.year + 1, right.month, right.day, right.hour, right.minute, right.second));
  seconds(2);
  clock.set(right);
  seconds(1);
  plot("nhadacbiet00").trongCay(2);
  seconds(1);
  closeFor(86400);
  EXPECT_TRUE(plot("nhadacbiet00").ripe());
}

// A save keeps whole seconds, so each restored plot takes its own place inside its first
// second: the island's plots do not all tick in one frame, and none ripens later than the
// save says.
TEST_F(OdatTest, RestoredPlotsTickInTheirOwnFramesAndNoneLate) {
  editContent().ns.data[2].capmo = 1;
  editContent().ns.data[2].time = 30;
  startFarm();
  // Twelve more plots, saved as the game saves a plot growing, beside the island's own.
  const std::string count = keys::slnha(BuildingCategory::NhaDacBiet, 0);
  for (int k = 0; k < 12; ++k) {
    int j = store.getInt(count);
    store.setInt(count, j + 1);
    std::string n = keys::buildingName(BuildingCategory::NhaDacBiet, 0, j);
    Vec2 at = manager().cellCornerWorld(2 * k, 4);
    store.setFloat(keys::x(n), at.x);
    store.setFloat(keys::y(n), at.y);
    store.setInt(keys::hoanthanhxay(n), 1);
  }
  closeFor(0);
  std::vector<std::string> names;
  for (int j = 0; j < store.getInt(count); ++j) names.push_back(keys::buildingName(BuildingCategory::NhaDacBiet, 0, j));
  ASSERT_GE(names.size(), 12u);
  for (const auto& n : names) plot(n).trongCay(2);
  closeFor(10);
  std::map<std::string, int> firstTick, left;
  for (const auto& n : names) left[n] = plot(n).time;
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    for (const auto& n : names)
      if (!firstTick.count(n) && plot(n).time < left[n]) firstTick[n] = f;
  }
  std::set<int> distinct;
  for (const auto& n : names) {
    ASSERT_TRUE(firstTick.count(n)) << n << " did not tick within a second";
    distinct.insert(firstTick[n]);
  }
  EXPECT_GE(distinct.size(), 6u);
  // Ticks came at most a second apart from then on: ripe within the seconds the save had left
  // (a second of them gone already), and not a whole second early.
  int most = 0;
  for (const auto& n : names) most = std::max(most, left[n]);
  seconds(most - 2);
  for (const auto& n : names) EXPECT_FALSE(plot(n).ripe()) << n;
  seconds(1);
  for (const auto& n : names) EXPECT_TRUE(plot(n).ripe()) << n;
}

TEST_F(OdatTest, TheIslandsPlotsKeepTheirPlaceAndTheirCells) {
  startFarm();
  Node* n = find("nhadacbiet00");
  EXPECT_FLOAT_EQ(store.getFloat(keys::x("nhadacbiet00")), n->worldPosition().x);
  EXPECT_FLOAT_EQ(store.getFloat(keys::y("nhadacbiet00")), n->worldPosition().y);
  for (int nx = 25; nx < 27; ++nx)
    for (int nz = 11; nz < 13; ++nz) EXPECT_EQ(manager().cell(manager().myArray, nx, nz), 1) << nx << "," << nz;
}

TEST_F(OdatTest, TheTutorialAdvancesAtThePlotsOwnSteps) {
  startGame();  // a new game: the tour runs
  Odat& o = plot("nhadacbiet00");
  store.setInt(keys::huongdan, 6);
  tapPlot("nhadacbiet00");
  EXPECT_FALSE(bar().isOpen());  // not this step yet
  store.setInt(keys::huongdan, 7);
  tapPlot("nhadacbiet00");
  seconds(1);  // the camera comes to the plot
  EXPECT_TRUE(bar().isOpen());
  EXPECT_EQ(store.getInt(keys::huongdan), 8);
  bar().Close();  // the bar cannot be closed during the tour
  EXPECT_TRUE(bar().isOpen());

  o.trongCay(0);
  EXPECT_FALSE(bar().isOpen());
  EXPECT_FALSE(bar().partShown(3));
  EXPECT_EQ(store.getInt(keys::huongdan), 9);

  seconds(0.2);
  tapPlot("nhadacbiet00");
  EXPECT_TRUE(timer().isOpen());
  EXPECT_EQ(store.getInt(keys::huongdan), 10);
  seconds(4);
  EXPECT_TRUE(timer().isOpen());  // no automatic close during the tour

  o.dungVang();
  seconds(1.1);
  EXPECT_TRUE(o.ripe());
  EXPECT_EQ(store.getInt(keys::huongdan), 11);
  // A ripe plot shows the cutter with the hand hint.
  tapPlot("nhadacbiet00");
  EXPECT_TRUE(bar().partShown(0));
  EXPECT_NE(bar().temphand, nullptr);
  o.thuHoach();
  EXPECT_EQ(store.getInt(keys::huongdan), 12);
  EXPECT_FALSE(store.hasKey(keys::idcay("nhadacbiet00")));
}

// The crop steps follow the plot the seed went on, and a crop that ripens before the player
// taps it at step 8 (or while its timer is open at step 9) moves the tour on to the harvest
// instead of stranding it.
namespace {
struct TourCropTest : OdatTest {
  void playCropSteps(bool openTimer) {
    startGame();
    buyThirdPlot();  // the plot the tour bought, which its hand would mark
    Tutorial& t = Tutorial::of(*game);
    store.setInt(keys::huongdan, tour::kTapPlot + 1);
    tapPlot("nhadacbiet00");  // an island plot, not the bought one
    ASSERT_EQ(t.step(), tour::kPlantSeed);
    EXPECT_EQ(t.hint().dragTo, "nhadacbiet00/dropArea");
    plot("nhadacbiet00").trongCay(0);
    ASSERT_EQ(t.step(), tour::kTapGrowing);
    seconds(1.2);
    EXPECT_EQ(t.hint().target, "nhadacbiet00");
    if (openTimer) {
      tapPlot("nhadacbiet00");
      ASSERT_EQ(t.step(), tour::kFinishCrop);
    }
    quickSeconds(plot("nhadacbiet00").timegoc + 2);  // a drink fetched
    ASSERT_TRUE(plot("nhadacbiet00").ripe());
    EXPECT_EQ(t.step(), tour::kHarvest);
    EXPECT_EQ(t.hint().target, "nhadacbiet00");
    tapPlot("nhadacbiet00");
    EXPECT_EQ(t.hint().target, "DialogHatGiong/cutterObj");
    plot("nhadacbiet00").thuHoach();
    EXPECT_EQ(t.step(), tour::kGuideStorage);
  }
};
}  // namespace

TEST_F(TourCropTest, ACropRipeBeforeItsTapLeadsToTheHarvest) { playCropSteps(false); }
TEST_F(TourCropTest, ACropRipeWhileItsTimerIsOpenLeadsToTheHarvest) { playCropSteps(true); }

// A crop cut before the tour got to its harvest (whatever way it was cut) passes the crop steps.
TEST_F(OdatTest, ACropCutBeforeItsStepPassesTheRestOfTheCropSteps) {
  startGame();
  Tutorial& t = Tutorial::of(*game);
  store.setInt(keys::huongdan, tour::kTapPlot + 1);
  tapPlot("nhadacbiet01");
  plot("nhadacbiet01").trongCay(0);
  ASSERT_EQ(t.step(), tour::kTapGrowing);
  plot("nhadacbiet01").dungVang();
  plot("nhadacbiet01").thuHoach();  // cut in the same frame it ripened
  frames(4);
  EXPECT_EQ(t.step(), tour::kGuideStorage);
}
