// Money, gold, experience and levels; the level-up dialog, its reward and announcements; the
// level gates and the order re-check that later features subscribe to.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/feature_hooks.h"
#include "platform/ads/ads_service.h"
#include "platform/app_lifecycle.h"
#include "support/game_fixture.h"
#include "ui/flyins/recieve_coin.h"
#include "ui/guide/guide_character.h"
#include "ui/widgets/dialog.h"

using namespace farmisle;
using farmisle::testing::GameFixture;
using farmisle::testing::shippedContent;

namespace {

// Sits on a building and counts how often the level gate is opened there, so that a repeated call
// shows up as well as a missing one.
struct GateProbe : Behaviour, LevelGated {
  int calls = 0;
  void checkcapdo() override { ++calls; }
};

struct HouseProbe : Behaviour, OrderWatcher {
  int calls = 0;
  void check() override { ++calls; }
};

struct TruckProbe : Behaviour, TruckOffers {
  int calls = 0;
  void sinhLanDau() override { ++calls; }
};

struct ShopProbe : Behaviour, ShopBadges {
  int calls = 0;
  void checkLenCap() override { ++calls; }
};

// Counts interstitials and answers a rewarded ad at once with "not earned".
struct AdsProbe : AdsService {
  int interstitials = 0;
  void ShowInterstitial() override { ++interstitials; }
  void ShowRewardedAd(std::function<void(bool)> cb) override { cb(false); }
};

// Every test begins in a running game with the tutorial left behind. The figures below build on
// that start: level 1 with 0/10 experience, 2000 money, 100 gold and 5 of 40 people.
struct Economy : GameFixture {
  void SetUp() override {
    startGame();
    leaveTutorial();
  }
  int get(const char* key) { return store.getInt(key); }
  // Completes the level before `level`, so the next gain reaches it.
  void reach(int level) {
    // Level and experience go straight into the store, then a gain of exactly the current need
    // triggers one level-up with nothing carried. The need itself is not set: it stays whatever
    // the store holds and grows by the step of the new level, so a test that depends on it must
    // set it first. The level-up dialog is left open for the caller to close.
    store.setInt(keys::level, level - 1);
    store.setInt(keys::kinhnghiem, 0);
    manager().TangKinhNghiem(get(keys::kinhnghiemmax));
  }
  bool dialogOpen() { return find("dialogLenLV")->shown(); }
  // A closed level-up sends out two of these, one for gold and one for money.
  size_t flyIns() { return game->scene().findAll("iconFly").size(); }
};

}  // namespace

// ---- experience and level --------------------------------------------------------------------

TEST_F(Economy, ExperienceNeedFollowsTheLevelTable) {
  // The need on reaching each level 1..30.
  const int need[31] = {0,  10, 11, 12, 13, 14, 15, 16, 17, 20,  23,  26,  29,  32,  37, 42,
                        47, 52, 57, 64, 71, 78, 85, 92, 99, 106, 116, 126, 136, 146, 156};
  EXPECT_EQ(get(keys::kinhnghiemmax), need[1]);
  for (int level = 2; level <= 30; ++level) {
    // Gains only what is missing, so each pass lands exactly on the next level. The need grows by
    // 1 up to level 8, by 3 for levels 9 to 13, by 5 to 18, by 7 to 25 and by 10 from 26 on.
    manager().TangKinhNghiem(get(keys::kinhnghiemmax) - get(keys::kinhnghiem));
    ASSERT_EQ(get(keys::level), level);
    EXPECT_EQ(get(keys::kinhnghiemmax), need[level]) << "level " << level;
    EXPECT_EQ(get(keys::kinhnghiem), 0);
  }
}

TEST_F(Economy, ExactGainLevelsUpWithNothingCarried) {
  manager().TangKinhNghiem(9);
  EXPECT_EQ(get(keys::level), 1);
  EXPECT_EQ(manager().txtExp->label->text, "9/10");
  EXPECT_FLOAT_EQ(manager().imgFill->sprite->fill, 0.9f);
  manager().TangKinhNghiem(1);
  EXPECT_EQ(get(keys::level), 2);
  EXPECT_EQ(get(keys::kinhnghiem), 0);
  EXPECT_EQ(get(keys::kinhnghiemmax), 11);
  EXPECT_EQ(manager().txtLevel->label->text, "2");
  EXPECT_EQ(manager().txtExp->label->text, "0/11");
}

TEST_F(Economy, SurplusCarriesAndOnlyOneLevelPerCall) {
  // 25 - 10 leaves 15, which already exceeds the next need of 11, yet the second level has to wait
  // for another call.
  manager().TangKinhNghiem(25);
  EXPECT_EQ(get(keys::level), 2);
  EXPECT_EQ(get(keys::kinhnghiem), 15);
  EXPECT_EQ(get(keys::kinhnghiemmax), 11);
  EXPECT_GT(manager().imgFill->sprite->fill, 1.0f);  // the bar shows more than full
  EXPECT_EQ(manager().txtExp->label->text, "15/11");
  // 15 + 3 = 18 passes the need of 11, which leaves 7 and raises the need to 12.
  manager().TangKinhNghiem(3);
  EXPECT_EQ(get(keys::level), 3);
  EXPECT_EQ(get(keys::kinhnghiem), 4 + 3);
  EXPECT_EQ(get(keys::kinhnghiemmax), 12);
}

TEST_F(Economy, StepGrowsAtTheBandEdges) {
  // Reaching 9 adds 3 to the need (17 to 20) where level 8 added 1. Reaching 26 adds 10 (106 to
  // 116) where level 25 added 7.
  store.setInt(keys::kinhnghiemmax, 17);
  reach(9);
  EXPECT_EQ(get(keys::kinhnghiemmax), 20);
  store.setInt(keys::kinhnghiemmax, 106);
  reach(26);
  EXPECT_EQ(get(keys::kinhnghiemmax), 116);
}

// ---- currencies and population ---------------------------------------------------------------

// An edited save at the ends of the range saturates instead of wrapping: the level never
// turns negative and the need never wraps into one that every gain reaches.
TEST_F(Economy, LevelArithmeticSaturatesOnAnEditedSave) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct {
    int32_t level, exp, need, gain;
    int32_t wantLevel, wantExp, wantNeed;
  } cases[] = {
      {kMax, 0, 10, 10, kMax, 0, 20},        // the level stays at the top
      {30, 0, kMax - 3, kMax, 31, 3, kMax},  // the need saturates
      {30, kMax - 1, kMax, 5, 31, 0, kMax},  // the experience saturates
  };
  for (auto& c : cases) {
    store.setInt(keys::level, c.level);
    store.setInt(keys::kinhnghiem, c.exp);
    store.setInt(keys::kinhnghiemmax, c.need);
    // In the second case the gain less the need is kMax - (kMax - 3) = 3, and the need plus its
    // step of 10 stops at kMax. In the third, kMax - 1 + 5 stops at kMax before the need of kMax
    // is taken off, which leaves 0.
    manager().TangKinhNghiem(c.gain);
    EXPECT_EQ(get(keys::level), c.wantLevel) << c.level << " " << c.need;
    EXPECT_EQ(get(keys::kinhnghiem), c.wantExp) << c.level << " " << c.need;
    EXPECT_EQ(get(keys::kinhnghiemmax), c.wantNeed) << c.level << " " << c.need;
    manager().TangKinhNghiem(1);  // a small gain after it does not level up again
    EXPECT_EQ(get(keys::level), c.wantLevel);
    while (dialogOpen()) click("dialogLenLV/DongLenlv");
  }
}

TEST_F(Economy, CurrenciesAndPopulationUpdateSaveAndHud) {
  Manager& m = manager();
  m.TangUsd(-500);
  m.TangCoin(-30);
  m.tangDan(4);
  m.tangDanMax(20);
  EXPECT_EQ(get(keys::usd), 1500);
  EXPECT_EQ(get(keys::coin), 70);
  EXPECT_EQ(m.txtMoney->label->text, "1500");
  EXPECT_EQ(m.txtCoin->label->text, "70");
  // The gains of 4 and 20 are added to the starting 5 and 40.
  EXPECT_EQ(m.txtPeople->label->text, "9/60");
  m.TangUsd(2000);
  m.TangUsd(-3500);  // spending the whole balance is allowed
  EXPECT_EQ(get(keys::usd), 0);
  EXPECT_EQ(m.txtMoney->label->text, "0");
}

// Both amounts are one more than the starting balance. In a debug build the statement runs in a
// child process that must die with the given word in its message, so this game's balances stay
// untouched. With NDEBUG the statement simply runs here and no death is expected.
TEST_F(Economy, SpendingMoreThanTheBalanceIsACallersFault) {
  // Debug builds stop the faulty caller; a release build lets the balance go negative.
  EXPECT_DEBUG_DEATH(manager().TangUsd(-2001), "money");
  EXPECT_DEBUG_DEATH(manager().TangCoin(-101), "gold");
}

TEST_F(Economy, DevelopmentLevelUpAddsGoldAndMoney) {
  manager().TangKinhNghiem(4);
  // This path raises the level without the need being met: the 4 points are dropped, not carried,
  // and 100 gold and 10000 money are added at once, with no fly-in to wait for.
  manager().tangcap();
  EXPECT_EQ(get(keys::level), 2);
  EXPECT_EQ(get(keys::kinhnghiem), 0);
  EXPECT_EQ(get(keys::coin), 200);
  EXPECT_EQ(get(keys::usd), 12000);
}

// ---- the level-up dialog ---------------------------------------------------------------------

TEST_F(Economy, LevelUpDialogShowsTheLevelAndItsUnlocks) {
  reach(3);
  ASSERT_TRUE(dialogOpen());
  EXPECT_EQ(manager().txtLv->label->text, "Level 3");
  EXPECT_TRUE(game->camera().checkCamFollow);
  const auto& icons = shippedContent().lenCap(3).icon;
  ASSERT_FALSE(icons.empty());
  Node* row = manager().contentLv;
  // The row holds its template first and then one copy per unlocked picture, so picture k belongs
  // to child k + 1.
  ASSERT_EQ(row->childCount(), icons.size() + 1);
  EXPECT_FALSE(row->child(0)->active());  // the template stays hidden
  for (size_t k = 0; k < icons.size(); ++k) {
    EXPECT_TRUE(row->child(k + 1)->shown());
    EXPECT_EQ(row->child(k + 1)->child(0)->sprite->picture, icons[k]);
  }

  click("dialogLenLV/DongLenlv");
  EXPECT_FALSE(dialogOpen());
  EXPECT_FALSE(game->camera().checkCamFollow);
  // Closing removes the copies but keeps the template, so the next level-up does not show old
  // pictures.
  EXPECT_EQ(row->childCount(), 1u);
}

TEST_F(Economy, TitleFollowsTheDeviceLanguage) {
  device.lang = "vi";
  reach(5);
  EXPECT_EQ(manager().txtLv->label->text, "Cấp độ 5");
}

TEST_F(Economy, LevelPastTheLastUnlockShowsAnEmptyRow) {
  // No table entry exists for this level, so the row keeps only its hidden template while the
  // dialog still opens.
  reach(static_cast<int>(shippedContent().mangLC.size()) + 3);
  EXPECT_TRUE(dialogOpen());
  EXPECT_EQ(manager().contentLv->childCount(), 1u);
}

TEST_F(Economy, RewardIsPaidWhenTheFlyInsLand) {
  reach(2);
  // Read after the level-up and before the dialog closes, so the differences below are the reward
  // alone.
  int coin = get(keys::coin), usd = get(keys::usd);
  click("dialogLenLV/DongLenlv");
  EXPECT_EQ(flyIns(), 2u);
  EXPECT_EQ(get(keys::coin), coin);
  EXPECT_EQ(get(keys::usd), usd);
  seconds(0.2);
  EXPECT_EQ(get(keys::coin), coin);  // still in the air
  seconds(5);
  EXPECT_EQ(flyIns(), 0u);
  EXPECT_EQ(get(keys::coin), coin + 10);
  EXPECT_EQ(get(keys::usd), usd + 200);
  EXPECT_EQ(manager().txtCoin->label->text, std::to_string(coin + 10));
  // Waits past the landing to show that the reward is not paid a second time.
  seconds(2);
  EXPECT_EQ(get(keys::coin), coin + 10);
}

TEST_F(Economy, LevelsGainedWhileTheDialogIsOpenEachGetTheirTurn) {
  manager().TangKinhNghiem(40);  // level 2 with 30 carried
  // A gain of 0 is enough to use up the surplus: 30 - 11 = 19 remains and level 3 is reached. The
  // dialog keeps showing level 2, and level 3 queues behind it.
  manager().TangKinhNghiem(0);   // level 3 while the dialog is open
  ASSERT_EQ(get(keys::level), 3);
  EXPECT_EQ(manager().txtLv->label->text, "Level 2");
  int coin = get(keys::coin), usd = get(keys::usd);
  click("dialogLenLV/DongLenlv");
  EXPECT_TRUE(dialogOpen());
  EXPECT_EQ(manager().txtLv->label->text, "Level 3");
  click("dialogLenLV/DongLenlv");
  EXPECT_FALSE(dialogOpen());
  seconds(5);
  // Two closed dialogs pay 10 gold and 200 money each.
  EXPECT_EQ(get(keys::coin), coin + 20);
  EXPECT_EQ(get(keys::usd), usd + 400);
}

// A level-up whose dialog is still open when the game closes or goes to the background is
// paid then, each waiting level-up too; closing the dialog later only shows the flight.
TEST_F(Economy, OpenLevelUpsArePaidOnCloseAndInTheBackgroundOnce) {
  for (int waiting : {0, 1}) {
    for (bool background : {false, true}) {
      AppLifecycle app;
      // The scene is loaded again after the service is registered, so that its objects start with
      // the service already there.
      game->setInstance<AppLifecycle>(&app);
      game->loadSceneNow(kPlaySceneName, buildPlayScene);
      frames(1);
      reach(2);
      // Each extra gain adds a level-up that queues behind the open dialog.
      for (int k = 0; k < waiting; ++k) manager().TangKinhNghiem(get(keys::kinhnghiemmax));
      ASSERT_TRUE(dialogOpen());
      int coin = get(keys::coin), usd = get(keys::usd);
      const int paid = 1 + waiting;
      if (background) {
        app.enterBackground();
        EXPECT_EQ(get(keys::coin), coin + 10 * paid);
        EXPECT_EQ(get(keys::usd), usd + 200 * paid);
        app.enterBackground();  // told twice: still paid once
        app.enterForeground();
        // One click for each queued level-up. The money is already in the store by now, so the
        // flights must land without adding to it, which the two checks after the branch confirm.
        for (int k = 0; k < paid; ++k) click("dialogLenLV/DongLenlv");
        EXPECT_FALSE(dialogOpen());
        EXPECT_EQ(flyIns(), 2u * paid);  // the reward still flies to its counters
        seconds(5);
      } else {
        // No dialog is closed on this path, so closing the game has to pay for the open level-up
        // and the waiting one.
        game->close();
      }
      EXPECT_EQ(get(keys::coin), coin + 10 * paid) << waiting << background;
      EXPECT_EQ(get(keys::usd), usd + 200 * paid) << waiting << background;
      game->close();
      // The game is destroyed while app is still in scope. The store outlives it, so level and
      // need are put back for the next pass. Gold and money are not, which is why they are
      // compared with values read in the same pass.
      game.reset();
      store.setInt(keys::level, 1);
      store.setInt(keys::kinhnghiemmax, 10);
      startGame();
    }
  }
}

// Killed with the dialog open, or with its reward or harvested experience in the air: the save
// as it was at that frame pays what was owed at the next start, once.
TEST_F(Economy, ARewardOwedWhenTheGameIsKilledIsPaidAtTheNextStartOnce) {
  for (int moment : {0, 1, 2}) {  // the dialog open, its reward flying, experience flying
    const int coin = get(keys::coin), usd = get(keys::usd), level = get(keys::level);
    if (moment == 2) {
      manager().iconFlyExp(manager().node().worldPosition(), 3);
    } else {
      reach(level + 1);
      if (moment == 1) click("dialogLenLV/DongLenlv");
    }
    seconds(0.2);
    const int exp = get(keys::kinhnghiem);
    const MemoryStore atTheKill = store;
    game->close();
    store = atTheKill;
    startGame();
    seconds(5);
    const int reward = moment == 2 ? 0 : 1;
    EXPECT_EQ(get(keys::coin), coin + 10 * reward) << moment;
    EXPECT_EQ(get(keys::usd), usd + 200 * reward) << moment;
    if (moment == 2) {
      EXPECT_EQ(get(keys::kinhnghiem), exp + 3);
    }
    game->close();
    startGame();
    EXPECT_EQ(get(keys::coin), coin + 10 * reward) << moment << ": once";
    EXPECT_EQ(get(keys::usd), usd + 200 * reward) << moment << ": once";
  }
}

TEST_F(Economy, InterstitialOnlyAfterLevelFour) {
  AdsProbe ads;
  game->setInstance<AdsService>(&ads);
  // Closing the dialog is what shows the ad. Level 4 is the last without one and level 5 the first
  // with one.
  reach(4);
  click("dialogLenLV/DongLenlv");
  EXPECT_EQ(ads.interstitials, 0);
  reach(5);
  click("dialogLenLV/DongLenlv");
  EXPECT_EQ(ads.interstitials, 1);
  reach(12);
  click("dialogLenLV/DongLenlv");
  EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(Economy, ClosingWithoutAnAdvertisingServiceShowsNothing) {
  reach(6);
  click("dialogLenLV/DongLenlv");
  EXPECT_FALSE(dialogOpen());
  // Starts as true so that a callback that reports false can be told from one that never wrote a
  // result. The answer must have come by the time the call returns, even with no service
  // registered.
  bool answered = false, earned = true;
  showRewardedAd(game->the<AdsService>(), [&](bool ok) {
    answered = true;
    earned = ok;
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(earned);
}

// ---- announcements ---------------------------------------------------------------------------

struct AnnouncementCase {
  int level;
  const char* building;  // where the camera goes, or null
  bool firstChild;       // fireworks at the building's first child
  const char* vi;
  const char* en;
};

// GoogleTest finds this overload by argument lookup and uses it to describe a failing parameter,
// in place of a dump of the struct's bytes.
void PrintTo(const AnnouncementCase& c, std::ostream* os) { *os << "level " << c.level; }

class Announcements : public Economy, public ::testing::WithParamInterface<std::tuple<AnnouncementCase, bool>> {};

TEST_P(Announcements, GuideAnnouncesTheBuildingAndFireworksFollowTheTap) {
  auto [c, vietnamese] = GetParam();
  device.lang = vietnamese ? "vi" : "en";
  reach(c.level);
  // Taken before the dialog closes, because that is what moves the camera. A level without a
  // building must leave it here.
  Vec2 before = game->camera().position;
  click("dialogLenLV/DongLenlv");
  seconds(1);
  Node* guide = find("NhanVattalk");
  ASSERT_TRUE(guide->shown());
  EXPECT_EQ(manager().txtTalk->label->text, vietnamese ? c.vi : c.en);
  Vec2 cam = game->camera().position;
  Node* building = c.building ? find(c.building) : nullptr;
  if (c.building) {
    ASSERT_NE(building, nullptr) << c.building;
    // The camera settles 1.2 units above the building's own position, even where the fireworks
    // later go to its first child.
    Vec2 want = building->worldPosition() + Vec2{0, 1.2f};
    EXPECT_NEAR(cam.x, want.x, 1e-3);
    EXPECT_NEAR(cam.y, want.y, 1e-3);
  } else {
    EXPECT_NEAR(cam.x, before.x, 1e-3);
    EXPECT_NEAR(cam.y, before.y, 1e-3);
  }

  // The announcement stays until the guide is tapped; then it leaves and fireworks go off.
  seconds(5);
  EXPECT_TRUE(guide->shown());
  click("NhanVattalk");
  auto fireworks = game->scene().findAll("phaoHoa");
  if (c.building) {
    ASSERT_EQ(fireworks.size(), 1u);
    Vec2 at = (c.firstChild ? building->child(0) : building)->worldPosition();
    EXPECT_NEAR(fireworks[0]->worldPosition().x, at.x, 1e-4);
    EXPECT_NEAR(fireworks[0]->worldPosition().y, at.y, 1e-4);
  } else {
    EXPECT_TRUE(fireworks.empty());
  }
  EXPECT_TRUE(guide->shown());  // on its way out
  // The guide needs up to 0.75 seconds to leave. The further 1.5 bring the total since the tap to
  // 2.25, just past the life of the fireworks.
  seconds(0.75);
  EXPECT_FALSE(guide->shown());
  seconds(1.5);
  EXPECT_TRUE(game->scene().findAll("phaoHoa").empty());  // fireworks live 2 seconds
}

// Four levels in two languages give eight tests.
INSTANTIATE_TEST_SUITE_P(
    Levels, Announcements,
    ::testing::Combine(
        ::testing::Values(
            AnnouncementCase{4, "nha_quanly", false,
                             "Bạn đã mở khóa cảng biển. Tại đây bạn có thể mua hàng hóa thông qua đường biển",
                             "You have unlocked seaport, now you can buy products from sea shipping line"},
            AnnouncementCase{7, nullptr, false,
                             "Bạn đã mở khóa Gara. Tại đây bạn có thể trao đổi hàng hóa để lấy các vật dụng cần "
                             "thiết. Gara được mua từ shop đặc biệt.",
                             "You have unlocked garage, you can trade product to necessary tools.The garage is "
                             "bought from a special shop"},
            AnnouncementCase{8, "Market", true,
                             "Bạn đã mở khóa chợ đầu mối. Bạn có thể bán vật phẩm ở đây với mức giá cao hơn.",
                             "You have unlocked Wholesale markets, You can sell your products with higher price"},
            AnnouncementCase{10, "Truck", true,
                             "Bạn đã mở khóa Xe tải bán hàng. Nếu may mắn, bạn có thể mua bất cứ thứ gì mình muốn",
                             "You have unlocked retail truck, If lucky, you can by anything you want."}),
        ::testing::Bool()),
    [](const auto& info) {
      // Gives names such as Level4Vi. GoogleTest requires them to be unique and free of spaces and
      // punctuation.
      return "Level" + std::to_string(std::get<0>(info.param).level) + (std::get<1>(info.param) ? "Vi" : "En");
    });

TEST_F(Economy, TwoLevelsAtOnceAnnounceOnlyOnceTheLastLevelUpIsClosed) {
  reach(4);
  manager().TangKinhNghiem(get(keys::kinhnghiemmax));  // level 5 waits behind level 4
  ASSERT_EQ(get(keys::level), 5);
  click("dialogLenLV/DongLenlv");
  ASSERT_TRUE(dialogOpen()) << "level 5's dialog";
  EXPECT_FALSE(find("NhanVattalk")->shown()) << "no announcement under the next level-up";
  click("dialogLenLV/DongLenlv");
  seconds(1);
  // Level 5 announces nothing of its own, so this text shows that level 4's announcement was kept
  // until the queue was empty.
  ASSERT_TRUE(find("NhanVattalk")->shown());
  EXPECT_EQ(manager().txtTalk->label->text,
            "You have unlocked seaport, now you can buy products from sea shipping line");
}

TEST_F(Economy, OtherLevelsAnnounceNothing) {
  for (int level : {2, 3, 5, 6, 9, 11}) {
    reach(level);
    click("dialogLenLV/DongLenlv");
    EXPECT_FALSE(find("NhanVattalk")->shown()) << level;
  }
}

// The truck's announcement stood over the truck's dialog and took the taps of its first row.
// Now a dialog opened after it covers it, and the tap that opened it sends the guide away.
TEST_F(Economy, AnAnnouncementGivesWayToTheDialogThePlayerOpensNext) {
  reach(10);
  click("dialogLenLV/DongLenlv");
  seconds(1);
  Node* guide = find("NhanVattalk");
  ASSERT_TRUE(guide->shown()) << "the tap that closed the level-up does not send it away";
  // True when the topmost thing at the point is the guide or a part of it, since a hit may return
  // a child node.
  auto onGuide = [&](Vec2 p) {
    Node* hit = game->input().hitTest(p);
    return hit && (hit == guide || hit->isDescendantOf(guide));
  };
  // Interface positions can be passed to hitTest as they are, while the truck stands in the world
  // and needs worldToScreen below.
  const Vec2 bubble = find("NhanVattalk/bubble")->worldPosition();
  ASSERT_TRUE(onGuide(bubble));
  ASSERT_TRUE(onGuide(find("BatTatVeDuong")->worldPosition())) << "it stands over the HUD's buttons";
  // The player taps the truck the camera went to.
  Node* truck = find("Truck");
  // Aims at the middle of the truck's touch area, which may be offset from the node's own
  // position.
  Vec2 at = game->camera().worldToScreen(truck->worldPosition() + (truck->area ? truck->area->offset : Vec2{}));
  game->input().move(at);
  game->input().press(at);
  frames(2);
  game->input().release(at);
  frames(1);
  ASSERT_TRUE(find("DialogXeTaiBanHang")->shown());
  // The same point that hit the guide before must now hit the dialog, although the guide is still
  // on its way out.
  EXPECT_TRUE(game->input().hitTest(bubble)->isDescendantOf(find("DialogXeTaiBanHang")));
  EXPECT_EQ(game->scene().findAll("phaoHoa").size(), 1u) << "read, as if tapped";
  const int usd = get(keys::usd);
  click("DialogXeTaiBanHang/window/content/row0/btnMua");
  EXPECT_LT(get(keys::usd), usd) << "the first offer is bought";
  seconds(0.75);
  EXPECT_FALSE(guide->shown());
}

// ---- what later features subscribe to --------------------------------------------------------

TEST_F(Economy, LevelGatesReachTheirBuildingsAtTheirLevels) {
  auto* port = find("nha_quanly")->add<GateProbe>();
  auto* market = find("Market")->add<GateProbe>();
  // The truck's gate is the sales truck itself: it takes its colours back when it opens.
  struct TruckGate {
    Node* pic;
    // Reads a state, not a counter: it turns from 0 to 1 when the colour returns and cannot show a
    // second opening.
    int calls() const { return pic->sprite->grey ? 0 : 1; }
  } truckGate{find("Truck/nha/pic")};
  auto* truck = &truckGate;
  auto* offers = find("Truck")->add<TruckProbe>();
  // The offers and the shop badges are registered as instances, unlike the gate probes, which only
  // have to sit on their buildings.
  offers->registerInstance<TruckOffers>(offers);
  auto* shop = find("GUI")->add<ShopProbe>();
  shop->registerInstance<ShopBadges>(shop);
  std::vector<std::array<int, 4>> seen;
  for (int level = 2; level <= 11; ++level) {
    reach(level);
    // Sampled while the dialog is still open, so the calls must come from the level-up itself and
    // not from closing it.
    seen.push_back({port->calls, market->calls, truck->calls(), offers->calls});
    click("dialogLenLV/DongLenlv");
  }
  // Cumulative calls after each level from 2 to 11.
  std::vector<std::array<int, 4>> want = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
                                          {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  // The seaport opens at level 4, the market at 8, the truck and its first offers at 10. The
  // counts then stay at 1, so later levels do not open a gate again.
  EXPECT_EQ(seen, want);
  EXPECT_EQ(shop->calls, 10);  // the shop recounts its badges at every level
}

TEST_F(Economy, OrderCheckReachesEveryShownHouse) {
  Node& world = game->scene().world();
  auto* a = world.addChild("nhadan00")->add<HouseProbe>();
  auto* b = world.addChild("nhadan10")->add<HouseProbe>();
  Node* hidden = world.addChild("nhadan20");
  auto* c = hidden->add<HouseProbe>();
  hidden->setActive(false);
  frames(1);
  manager().checkDonHang();
  // The second call must reach the houses again, as a house is not skipped for having been checked
  // before.
  manager().checkDonHang();
  EXPECT_EQ(a->calls, 2);
  EXPECT_EQ(b->calls, 2);
  // An inactive house is passed over by both calls.
  EXPECT_EQ(c->calls, 0);
}
