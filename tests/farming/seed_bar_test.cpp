// The seed bar, the cutter and the crop timer as a player uses them: dragging a seed and the
// cutter across several plots while money and room run out, locked crops, and the timer's
// labels, its video button and its automatic close.
#include <gtest/gtest.h>

#include "core/saved_countdown.h"
#include "farming/farm_fixture.h"
#include "farming/item_hat_giong_keo.h"
#include "inventory/stock.h"
#include "platform/ads/ads_service.h"
#include "ui/notices/loai_key.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// A rewarded video that is always ready and answers as told.
class ReadyVideo : public AdsService {
 public:
  bool earn = true;
  int shown = 0;
  void ShowInterstitial() override {}
  bool rewardedAdLoaded() const override { return true; }
  void ShowRewardedAd(std::function<void(bool)> cb) override {
    ++shown;
    cb(earn);
  }
};

struct SeedBarTest : FarmFixture {
  const Content& c() { return *game->the<const Content>(); }
  std::string row(int crop) { return "DialogHatGiong/" + c().ns.data[static_cast<size_t>(crop)].ten; }
  // Drags crop's seed out of the open bar across the plots, in order.
  void plantAcross(int crop, const std::vector<std::string>& plots) {
    seconds(1);  // the camera has come to the plot tapped
    std::vector<Vec2> path{overlayPoint(row(crop))};
    for (auto& p : plots) path.push_back(plotPoint(p));
    dragThrough(path);
  }
  void cutAcross(const std::vector<std::string>& plots) {
    seconds(1);
    std::vector<Vec2> path{overlayPoint("DialogHatGiong/cutterObj")};
    for (auto& p : plots) path.push_back(plotPoint(p));
    dragThrough(path);
  }
  const std::vector<std::string> kThree{"nhadacbiet00", "nhadacbiet01", "nhadacbiet02"};
};

}  // namespace

TEST_F(SeedBarTest, ASeedDraggedAcrossThreePlotsPlantsWhatTheMoneyPays) {
  startFarm();
  buyThirdPlot();
  int price = c().ns.data[0].giamua;
  store.setInt(keys::usd, 2 * price + 1);
  manager().fillHud();
  tapPlot("nhadacbiet00");
  ASSERT_TRUE(bar().isOpen());
  EXPECT_FALSE(bar().cutterObj->shown());
  plantAcross(0, kThree);
  EXPECT_FALSE(bar().isOpen());  // the bar closed as the seed was lifted
  EXPECT_TRUE(plot("nhadacbiet00").checkTrong);
  EXPECT_TRUE(plot("nhadacbiet01").checkTrong);
  EXPECT_FALSE(plot("nhadacbiet02").checkTrong);
  EXPECT_EQ(store.getInt(keys::usd), 1);
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::khongdutien, 0).value()});
  EXPECT_TRUE(game->scene().findAll("ItemKeo").empty());
  EXPECT_FALSE(game->camera().checkCamFollow);
  expectLoadIsSum("planting");
}

TEST_F(SeedBarTest, ASeedOverPlantedPlotsOrBareGroundChargesNothing) {
  startFarm();
  plot("nhadacbiet00").trongCay(1);
  tapPlot("nhadacbiet01");
  seconds(1);
  int usd = store.getInt(keys::usd);
  // Across the growing plot, then released on empty ground.
  dragThrough(
      {overlayPoint(row(0)), plotPoint("nhadacbiet00"), screenOf(plot("nhadacbiet00").cropPoint() + Vec2{-6, -3})});
  EXPECT_EQ(store.getInt(keys::usd), usd);
  EXPECT_EQ(plot("nhadacbiet00").id, 1);
  EXPECT_FALSE(plot("nhadacbiet01").checkTrong);
}

TEST_F(SeedBarTest, ALockedCropShowsItsLevelAndOnlyScrollsUntilReached) {
  startFarm();
  const int tomato = 4;  // capmo 5
  ASSERT_EQ(c().ns.data[tomato].capmo, 5);
  store.setInt(keys::level, 4);
  tapPlot("nhadacbiet00");
  auto* r = find(row(tomato))->get<ItemHatGiongKeo>();
  EXPECT_EQ(find(row(tomato))->child(0)->sprite->picture, c().ns.data[tomato].iconsanphamlock);
  EXPECT_TRUE(r->unlock->shown());
  EXPECT_EQ(r->unlock->child(0)->label->text, "5");
  bar().scroll->reveal(*find(row(tomato)));
  plantAcross(tomato, {"nhadacbiet00"});
  EXPECT_FALSE(plot("nhadacbiet00").checkTrong);
  EXPECT_TRUE(bar().isOpen());

  bar().Close();
  store.setInt(keys::level, 5);
  tapPlot("nhadacbiet00");
  EXPECT_EQ(find(row(tomato))->child(0)->sprite->picture, c().ns.data[tomato].iconsanpham);
  EXPECT_FALSE(r->unlock->shown());
}

TEST_F(SeedBarTest, HoldingARowShowsItsDetails) {
  startFarm();
  store.setInt(keys::slnongsan(1), 4);
  store.setInt(keys::slkho, store.getInt(keys::slkho) + 4);
  tapPlot("nhadacbiet00");
  Vec2 p = overlayPoint(row(1));
  game->input().move(p);
  game->input().press(p);
  frames(20);
  EXPECT_TRUE(find("DialogHatGiong/dialogTT")->shown());
  EXPECT_EQ(text("dialogTT/txtName"), "Corn");
  EXPECT_EQ(text("dialogTT/txtTime"), "5m 0s");
  EXPECT_EQ(text("dialogTT/txtUsd"), std::to_string(c().ns.data[1].giamua));
  EXPECT_EQ(text("dialogTT/txtslKho"), "x4");
  game->input().release(p);
  frames(1);
  EXPECT_FALSE(find("DialogHatGiong/dialogTT")->shown());
  EXPECT_EQ(SavedCountdown::text(125), "2m 5s");
}

TEST_F(SeedBarTest, TheCutterHarvestsRipePlotsUntilTheWarehouseIsFull) {
  editContent().ns.data[0].time = 3;
  startFarm();
  buyThirdPlot();
  for (auto& p : kThree) plot(p).trongCay(0);
  seconds(c().ns.data[0].time + 1.5);
  for (auto& p : kThree) ASSERT_TRUE(plot(p).ripe()) << p;
  // Room for two.
  store.setInt(keys::slkhomax, store.getInt(keys::slkho) + 2);
  int exp = store.getInt(keys::kinhnghiem);
  tapPlot("nhadacbiet00");
  EXPECT_TRUE(bar().cutterObj->shown());
  EXPECT_FALSE(bar().isOpen());  // the cutter alone, without seeds
  cutAcross(kThree);
  EXPECT_FALSE(plot("nhadacbiet00").coCay());
  EXPECT_FALSE(plot("nhadacbiet01").coCay());
  EXPECT_TRUE(plot("nhadacbiet02").ripe());
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 2);
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::khoday, 0).value()});
  EXPECT_FALSE(store.hasKey(keys::idcay("nhadacbiet00")));
  EXPECT_TRUE(store.hasKey(keys::idcay("nhadacbiet02")));
  expectLoadIsSum("harvesting");
  // The experience lands with its fly-in.
  seconds(4);
  EXPECT_EQ(store.getInt(keys::kinhnghiem), exp + 2 * c().ns.data[0].exp);

  // With room again, the same crop can be cut.
  store.setInt(keys::slkhomax, store.getInt(keys::slkhomax) + 10);
  tapPlot("nhadacbiet02");
  cutAcross({"nhadacbiet02"});
  EXPECT_FALSE(plot("nhadacbiet02").checkTrong);
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 3);
  expectLoadIsSum("the last cut");
}

// "Storge is full!" stands above the plot it speaks of, close or far.
TEST_F(SeedBarTest, AFullWarehouseNoticeStandsAboveThePlot) {
  editContent().ns.data[0].time = 3;
  startFarm();
  plot("nhadacbiet00").trongCay(0);
  seconds(c().ns.data[0].time + 1.5);
  store.setInt(keys::slkhomax, store.getInt(keys::slkho));
  for (float zoom : {20.f, 48.f, 100.f}) {
    SCOPED_TRACE(zoom);
    game->camera().zoom = zoom;
    game->camera().position = plot("nhadacbiet00").cropPoint();
    frames(1);
    plot("nhadacbiet00").thuHoach();
    frames(2);
    Node* shown = nullptr;
    for (Node* n : game->scene().findAll("ThongBao"))
      if (!n->destroyed()) shown = n;
    ASSERT_NE(shown, nullptr);
    // The soil's highest point on the screen, and the notice's lower edge.
    float soilTop = 1e9f;
    Node& p = plot("nhadacbiet00").node();
    for (Vec2 corner : p.ground.corners) soilTop = std::min(soilTop, screenOf(p.worldPosition() + corner).y);
    Rect r = shown->worldRect();
    EXPECT_LE(r.y + r.h, soilTop);
    seconds(1.1);
  }
}

TEST_F(SeedBarTest, TheCutterPassesOverGrowingAndEmptyPlots) {
  editContent().ns.data[0].time = 3;
  startFarm();
  buyThirdPlot();
  plot("nhadacbiet00").trongCay(0);
  plot("nhadacbiet02").trongCay(0);
  seconds(c().ns.data[0].time + 1.5);
  plot("nhadacbiet01").trongCay(1);  // growing
  int load = store.getInt(keys::slkho);
  tapPlot("nhadacbiet00");
  cutAcross({"nhadacbiet01", "nhadacbiet00"});
  EXPECT_TRUE(plot("nhadacbiet01").checkTrong);
  EXPECT_FALSE(plot("nhadacbiet00").checkTrong);
  EXPECT_EQ(store.getInt(keys::slkho), load + 1);
  // Empty now: cut again, nothing happens.
  tapPlot("nhadacbiet02");
  cutAcross({"nhadacbiet00", "nhadacbiet02"});
  EXPECT_EQ(store.getInt(keys::slkho), load + 2);
}

TEST_F(SeedBarTest, TheTimerShowsTimeGoldAndProgressAndFollowsTheLastPlotTapped) {
  editContent().ns.data[1].time = 128;
  startFarm();
  plot("nhadacbiet00").trongCay(1);
  plot("nhadacbiet01").trongCay(0);
  seconds(3.05);  // 125 s left on the corn, 27 on the wheat
  tapPlot("nhadacbiet00");
  ASSERT_TRUE(timer().isOpen());
  EXPECT_EQ(store.getString(keys::chonodat), "nhadacbiet00");
  EXPECT_EQ(text("TimeCayTrong/txtName"), "Corn");
  EXPECT_EQ(text("TimeCayTrong/txtTime"), "2m 5s");
  EXPECT_EQ(text("TimeCayTrong/txtCoin"), "3");
  EXPECT_FLOAT_EQ(ui::barAmount(*timer().fill), 1.0f - 125.0f / 128.0f);
  EXPECT_FALSE(timer().adsButton->shown());  // no video is ready
  seconds(1);
  EXPECT_EQ(text("TimeCayTrong/txtTime"), "2m 4s");  // the plot's tick keeps it current

  // Over another plot within the three seconds: it shows that one, and closes 3 s later.
  seconds(1);
  tapPlot("nhadacbiet01");
  EXPECT_EQ(store.getString(keys::chonodat), "nhadacbiet01");
  EXPECT_EQ(text("TimeCayTrong/txtName"), "Wheat");
  seconds(2.5);
  EXPECT_TRUE(timer().isOpen());
  seconds(0.6);
  EXPECT_FALSE(timer().isOpen());
  EXPECT_EQ(store.getString(keys::chonodat), "a");
}

// The camera glides to a tapped plot; a tap on another plot during the glide is taken, and
// the glide turns to the plot tapped last.
TEST_F(SeedBarTest, APlotTappedWhileTheCameraGlidesIsTaken) {
  startFarm();
  plot("nhadacbiet00").trongCay(1);
  plot("nhadacbiet01").trongCay(1);
  game->camera().position = plot("nhadacbiet00").cropPoint() + Vec2{-9, -6};
  tapPlot("nhadacbiet00");
  ASSERT_EQ(store.getString(keys::chonodat), "nhadacbiet00");
  seconds(0.6);
  Vec2 before = game->camera().position;
  frames(1);
  ASSERT_GT(distance(before, game->camera().position), 0.05f);  // still on its way
  tapPlot("nhadacbiet01");
  EXPECT_EQ(store.getString(keys::chonodat), "nhadacbiet01");
  seconds(1);
  EXPECT_LT(distance(game->camera().position, plot("nhadacbiet01").cropPoint() + Vec2{0, 1.2f}), 0.01f);
}

TEST_F(SeedBarTest, TheVideoButtonFinishesTheCropOnlyOutsideTheTutorial) {
  startFarm();
  ReadyVideo ads;
  game->setInstance<AdsService>(&ads);
  plot("nhadacbiet00").trongCay(1);
  int coin = store.getInt(keys::coin);
  tapPlot("nhadacbiet00");
  ASSERT_TRUE(timer().adsButton->shown());
  ads.earn = false;
  click("TimeCayTrong/OnAdsButtonClick");
  EXPECT_GT(plot("nhadacbiet00").time, 0);
  ads.earn = true;
  click("TimeCayTrong/OnAdsButtonClick");
  EXPECT_FALSE(timer().isOpen());
  seconds(1);
  EXPECT_TRUE(plot("nhadacbiet00").ripe());
  EXPECT_EQ(store.getInt(keys::coin), coin);

  store.setString(keys::tutorial_start, "true");
  timer().Open(plot("nhadacbiet01").cropPoint(), 0, "nhadacbiet01");
  EXPECT_FALSE(timer().adsButton->shown());
}

TEST_F(SeedBarTest, TheArrowsMoveTheStrip) {
  startFarm();
  tapPlot("nhadacbiet00");
  EXPECT_EQ(bar().scroll->offset(), 0);
  click("DialogHatGiong/btnNextandPre1");
  EXPECT_GT(bar().scroll->offset(), 0);
  click("DialogHatGiong/btnNextandPre0");
  EXPECT_EQ(bar().scroll->offset(), 0);
  // A tap beside the bar closes it and frees the camera.
  Vec2 beside{640, 200};
  game->input().move(beside);
  game->input().press(beside);
  frames(2);
  game->input().release(beside);
  frames(1);
  EXPECT_FALSE(bar().isOpen());
  EXPECT_FALSE(game->camera().checkCamFollow);
}
