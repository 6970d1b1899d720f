// The video rewards dialog on the simulated ad network: each offer's reward after a watched
// video, a tap with no video ready, the tool reward with a full warehouse, and the refusals.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "inventory/item_ref.h"
#include "rewards/dialog_xem_video.h"
#include "rewards_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// Each test begins with a video already loaded, so a tap on an offer can play at once. A test that
// needs the unloaded state has to start the game again.
struct VideoRewards : AdsFixture {
  static constexpr double kFlight = 4.0;

  void SetUp() override {
    playWith(rewarded({"r-a"}));
    seconds(1.1);  // a video has loaded
  }
  DialogXemVideo& dialog() { return *game->the<DialogXemVideo>(); }
  bool shown(const std::string& path) { return isShown(*game, path); }
  std::vector<std::string> notices() { return noticeTexts(*game); }
  // Opens the dialog and watches the video of offer id to its end.
  void watch(int id) {
    click("GUI/rewardButtons/btnXemVideo");
    // A failed ASSERT here leaves only this helper, not the test that called it, so callers check
    // the resulting panel themselves.
    ASSERT_TRUE(shown("DialogXemVideo"));
    click("DialogXemVideo/window/offer" + std::to_string(id) + "/btnXem" + std::to_string(id));
    ASSERT_TRUE(adShown());
    // Long enough for the video to count as watched; closing it after 2 seconds, as a test below
    // does, earns nothing.
    seconds(5.1);
    closeAd();
  }
};

// The offer's number doubles as the tool's id in the warehouse.
const ItemRef kRake{LoaiKho::vpoto, DialogXemVideo::kOfferTool};

}  // namespace

TEST_F(VideoRewards, EachOfferPaysItsRewardOnceConfirmed) {
  struct Case {
    int id;
    const char* key;  // what rises
    int amount;
    bool atOnce;  // stored at once, not on landing
  } cases[] = {
      {DialogXemVideo::kTien, keys::usd, 50, false},
      {DialogXemVideo::kVang, keys::coin, 10, false},
      {DialogXemVideo::kOfferTool, nullptr, 1, true},
  };
  for (const Case& c : cases) {
    // The tool has no fixed key in the table; a null entry means its count key is built from the
    // item.
    const std::string key = c.key ? std::string(c.key) : countKey(kRake);
    watch(c.id);
    ASSERT_TRUE(shown("DialogXemVideo/hien")) << c.id;
    EXPECT_EQ(find("DialogXemVideo/hien/panel/txtSL")->label->text, "x" + std::to_string(c.amount));
    EXPECT_EQ(store.getString(keys::xem), "xemnhanqua");
    // Balances are taken after the video but before OK, so the checks below show that the
    // confirmation pays, not the watching.
    const int before = store.getInt(key);
    const int load = store.getInt(keys::slkho);
    click("DialogXemVideo/hien/panel/btnOK");
    EXPECT_FALSE(shown("DialogXemVideo"));
    EXPECT_EQ(store.getInt(key), c.atOnce ? before + c.amount : before) << c.id;
    seconds(kFlight);
    EXPECT_EQ(store.getInt(key), before + c.amount) << c.id;
    // Only the tool takes up warehouse space, so the load rises by 1 for it and stays put for
    // money and gold.
    EXPECT_EQ(store.getInt(keys::slkho), load + (c.atOnce ? 1 : 0)) << c.id;
    // Without this wait the next pass could tap an offer while no video is ready and get a notice
    // instead.
    seconds(1.1);  // the next video loads
  }
}

TEST_F(VideoRewards, WithNoVideoReadyATapOnlyTellsThePlayerToTryLater) {
  // Starting again drops the video that SetUp waited for, and the taps below come before a new one
  // can load.
  playWith(rewarded({"r-a"}));  // nothing loaded yet
  click("GUI/rewardButtons/btnXemVideo");
  click("DialogXemVideo/window/offer11/btnXem11");
  EXPECT_FALSE(adShown());
  EXPECT_EQ(notices(), std::vector<std::string>{"Please try again later, good luck!"});
  EXPECT_FALSE(shown("DialogXemVideo/hien"));
  seconds(1.1);
  click("DialogXemVideo/window/offer11/btnXem11");
  EXPECT_TRUE(adShown()) << "once loaded, the next tap plays it";
}

TEST_F(VideoRewards, AClosedVideoBeforeItsEndGivesNothing) {
  click("GUI/rewardButtons/btnXemVideo");
  click("DialogXemVideo/window/offer12/btnXem12");
  seconds(2);
  closeAd();
  // Leaves time for a reward that arrives late, so the check does not pass merely by looking too
  // early.
  seconds(1);
  EXPECT_FALSE(shown("DialogXemVideo/hien"));
}

// A full warehouse takes the tool anyway, one over its capacity, and the panel goes: it covers
// every way out (its own close, the warehouse, the settings).
TEST_F(VideoRewards, TheToolGoesInPastAFullWarehouseAndThePanelCloses) {
  store.setInt(keys::slkhomax, store.getInt(keys::slkho));
  const int had = store.getInt(countKey(kRake)), load = store.getInt(keys::slkho);
  watch(DialogXemVideo::kOfferTool);
  click("DialogXemVideo/hien/panel/btnOK");
  EXPECT_EQ(store.getInt(countKey(kRake)), had + 1);
  EXPECT_EQ(store.getInt(keys::slkho), load + 1);
  EXPECT_TRUE(notices().empty());
  EXPECT_FALSE(shown("DialogXemVideo"));
  click("GUI/btnSetting");
  EXPECT_TRUE(shown("DialogSetting")) << "nothing covers the way out";
}

TEST_F(VideoRewards, TheDialogIsRefusedDuringTheTourAndWhileABuildingIsPlaced) {
  store.setInt(keys::move, 2);
  dialog().Open();
  EXPECT_FALSE(shown("DialogXemVideo"));
  // The map mode goes back to 1 first, so the second refusal can come only from the tour step.
  store.setInt(keys::move, 1);
  store.setInt(keys::huongdan, 3);
  dialog().Open();
  EXPECT_FALSE(shown("DialogXemVideo"));
  // The button is checked after a short wait because it need not follow the tour step at once.
  seconds(0.6);
  EXPECT_FALSE(shown("GUI/rewardButtons/btnXemVideo"));
}
