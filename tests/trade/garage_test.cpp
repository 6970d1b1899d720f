/*
 * Follows the garage's job through its saved state: "dagiaoyeucau" while a request waits,
 * "chaytime" while the five minutes run, "hoanthanh" while the reward waits, and back to a new
 * request once it is collected. The job starts by delivering the goods or paying five gold, and
 * can be finished early for a price that falls with the time left. Tests check the store together
 * with the part shown above the garage, and use closeFor() to show that the time runs on while the
 * game is closed.
 */
#include "trade/dialog_gara.h"
#include "trade/nha_gara.h"
#include "trade_fixture.h"

namespace farmisle::testing {
namespace {

class GarageTest : public TradeFixture {
 protected:
  // Level 7 is the lowest at which the garage works. The building is saved as standing before
  // startGame(), so the request is already posted when a test begins.
  std::string garage(int level = 7) {
    play(level);
    std::string n = standing(BuildingCategory::NhaDacBiet, 1, {24, 16});
    startGame();
    return n;
  }
  NhaGara& gara(const std::string& n) { return *find(n)->get<NhaGara>(); }
  DialogGara& dialog() { return *game->the<DialogGara>(); }
  std::string timer(const std::string& n) { return text(n + "/extra/timer/txtTime"); }
  std::string price(const std::string& n) { return text(n + "/extra/timer/dungVangGiamTime/txtCoin"); }
  // The parts yeucau, timer and phanthuong stand for the waiting request, the running job and the
  // waiting reward.
  bool part(const std::string& n, const char* p) { return find(n + "/extra/" + p)->shown(); }
};

TEST_F(GarageTest, ABuiltGaragePostsARequestOfAnUnlockedProductAndItsReward) {
  std::string n = garage(7);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "dagiaoyeucau");
  const Content& c = shippedContent();
  int id = store.getInt(keys::idnl(n));
  // The cast turns a negative id into a huge number, so this one comparison checks both ends of
  // the range before the id is used as an index.
  ASSERT_LT(static_cast<size_t>(id), c.spNhaMay.data.size());
  EXPECT_LE(c.spNhaMay.data[static_cast<size_t>(id)].capmo, 7);
  EXPECT_GE(store.getInt(keys::slnl(n)), 1);
  EXPECT_LE(store.getInt(keys::slnl(n)), 2);
  EXPECT_LT(static_cast<size_t>(store.getInt(keys::idpt(n))), c.oto.data.size());
  EXPECT_TRUE(part(n, "yeucau"));
  EXPECT_FALSE(part(n, "timer"));
  EXPECT_FALSE(part(n, "phanthuong"));
  // A second request is ignored: the first one stands.
  int pt = store.getInt(keys::idpt(n));
  gara(n).rdYeuCau();
  EXPECT_EQ(store.getInt(keys::idpt(n)), pt);
}

TEST_F(GarageTest, DeliveringStartsTheFiveMinuteJobAndItsPriceFalls) {
  std::string n = garage();
  int id = store.getInt(keys::idnl(n)), sl = store.getInt(keys::slnl(n));
  click(n + "/extra/yeucau");
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_EQ(text("DialogGara/window/slot/txtSL"), "0/" + std::to_string(sl));
  EXPECT_EQ(find("DialogGara/window/slot/txtSL")->label->color, DialogGara::kThieu);  // the text, not its edge
  EXPECT_FALSE(find("DialogGara/window/GiaoHang")->active());
  EXPECT_TRUE(find("DialogGara/window/thieuhang")->active());
  // Called directly because the delivery button is hidden while goods are short; the handler must
  // refuse by itself.
  gara(n).btnGiaoHang();
  EXPECT_EQ(notice(), "Not enough material!");
  EXPECT_EQ(store.getString(keys::trangthai(n)), "dagiaoyeucau");

  store.setInt(keys::slvp(id), 3);
  // The load is raised with the item count, since a delivery lowers both by the same amount.
  store.setInt(keys::slkho, store.getInt(keys::slkho) + 3);
  int load = store.getInt(keys::slkho);
  // The stock was changed behind the open dialog, so its figures and buttons are filled in again
  // before the click.
  dialog().HienThiThongTin(id, sl);
  EXPECT_EQ(text("DialogGara/window/slot/txtSL"), "3/" + std::to_string(sl));
  EXPECT_EQ(find("DialogGara/window/slot/txtSL")->label->color, DialogGara::kDu);
  click("DialogGara/window/GiaoHang");
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(store.getInt(keys::slvp(id)), 3 - sl);
  EXPECT_EQ(store.getInt(keys::slkho), load - sl);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "chaytime");
  EXPECT_TRUE(part(n, "timer"));
  EXPECT_FALSE(part(n, "yeucau"));
  EXPECT_EQ(timer(n), "5m 0s");
  // The price is one gold plus one for each whole minute left: 300 s gives 5 + 1 = 6, and 299 s
  // gives 4 + 1 = 5.
  EXPECT_EQ(price(n), "6");
  seconds(1);
  EXPECT_EQ(timer(n), "4m 59s");
  EXPECT_EQ(price(n), "5");
  // Four minutes pass with the game closed; then the last minute runs.
  closeFor(239);
  // 299 s were left, and 239 s away leave 60, the last second at which the price is still 2.
  EXPECT_EQ(timer(n), "1m 0s");
  EXPECT_EQ(price(n), "2");
  seconds(1);
  EXPECT_EQ(timer(n), "0m 59s");
  EXPECT_EQ(price(n), "1");
  // 59 s are left; the extra half second carries the clock past the last tick.
  seconds(59.5);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "hoanthanh");
  EXPECT_TRUE(part(n, "phanthuong"));
}

TEST_F(GarageTest, FiveGoldStartTheJobWithoutTheGoods) {
  std::string n = garage();
  // One gold short of the price. The refusal keeps the dialog open, so the second click below can
  // use it.
  store.setInt(keys::coin, 4);
  click(n + "/extra/yeucau");
  click("DialogGara/window/dungVang");
  EXPECT_EQ(notice(), "Not enough coin");
  EXPECT_EQ(store.getString(keys::trangthai(n)), "dagiaoyeucau");
  store.setInt(keys::coin, 5);
  click("DialogGara/window/dungVang");
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "chaytime");
}

TEST_F(GarageTest, FinishingWithTheShownGoldSavesTheRewardInTheSameFrame) {
  std::string n = garage();
  store.setInt(keys::coin, 5);
  gara(n).btnDungVangGiaoHang();
  seconds(1.5);  // 4m 58s left: 5 gold
  // Starting the job took the five gold, so the coins are set again to match the finishing price
  // exactly.
  store.setInt(keys::coin, 5);
  ASSERT_EQ(price(n), "5");
  click(n + "/extra/timer/dungVangGiamTime");
  // No time is run between the click and these checks: the payment, the state and the cleared time
  // must already be in the store.
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "hoanthanh");
  EXPECT_EQ(store.getInt(keys::time(n)), 0);
  EXPECT_TRUE(part(n, "phanthuong"));
  // Closed at once, it comes back with the reward waiting.
  closeFor(1);
  EXPECT_TRUE(part(n, "phanthuong"));
  EXPECT_EQ(store.getInt(keys::coin), 0);
}

TEST_F(GarageTest, AJobRunsOnWhileTheGameIsClosed) {
  std::string n = garage();
  gara(n).btnDungVangGiaoHang();
  seconds(10);
  closeFor(100);
  EXPECT_TRUE(part(n, "timer"));
  // 300 - 10 - 100 = 190 s, which is 3m 10s.
  EXPECT_EQ(timer(n), "3m 10s");
  // 600 s away is more than the 190 left; the job ends once and waits with its reward.
  closeFor(600);
  EXPECT_TRUE(part(n, "phanthuong"));
  EXPECT_EQ(store.getString(keys::trangthai(n)), "hoanthanh");
}

TEST_F(GarageTest, CollectingPaysTheToolChosenWithTheRequestAndPostsTheNext) {
  std::string n = garage();
  // Read before collecting, because the next request draws a new reward into the same key.
  int reward = store.getInt(keys::idpt(n));
  gara(n).btnDungVangGiaoHang();
  // Longer than the 300 s job, so the reward is waiting on return.
  closeFor(400);
  // A full warehouse keeps the reward waiting.
  store.setInt(keys::slkhomax, store.getInt(keys::slkho));
  int before = tool(reward);
  click(n + "/extra/phanthuong");
  EXPECT_EQ(notice(), "Storge is full!");
  EXPECT_EQ(tool(reward), before);
  EXPECT_TRUE(part(n, "phanthuong"));
  // The ceiling had been set to the current load, which left no room; ten free places let the same
  // reward be collected.
  store.setInt(keys::slkhomax, store.getInt(keys::slkho) + 10);
  click(n + "/extra/phanthuong");
  EXPECT_EQ(tool(reward), before + 1);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "dagiaoyeucau");
  EXPECT_TRUE(part(n, "yeucau"));
  EXPECT_LE(shippedContent().spNhaMay.data[static_cast<size_t>(store.getInt(keys::idnl(n)))].capmo, 10);
}

// At level 7 a garage still being built is not "locked": the tap tells no level and opens nothing.
TEST_F(GarageTest, ASiteAtLevelSevenTellsNoLevel) {
  play(7);
  std::string n = standing(BuildingCategory::NhaDacBiet, 1, {24, 16}, 120);
  startGame();
  tapMap(*find(n));
  // An empty text means that no notice was told.
  EXPECT_EQ(notice(), "");
  EXPECT_FALSE(dialog().isOpen());
}

// Finishing the job with too little gold is told on the overlay, where it is seen whatever the
// garage's place on the map.
TEST_F(GarageTest, TooLittleGoldToFinishIsToldOnTheOverlay) {
  std::string n = garage();
  store.setInt(keys::coin, 5);
  gara(n).btnDungVangGiaoHang();
  // A job that has just started costs far more than this to finish.
  store.setInt(keys::coin, 1);
  click(n + "/extra/timer/dungVangGiamTime");
  EXPECT_EQ(store.getString(keys::trangthai(n)), "chaytime");
  // Searched for in the whole scene and not under the overlay, so a notice hung on the garage
  // would be found and then fail the parent check.
  Node* told = game->scene().find("ThongBao");
  ASSERT_TRUE(told);
  EXPECT_EQ(told->parent(), find("thongbaocanvas"));
  EXPECT_EQ(notice(), "Not enough coin");
}

TEST_F(GarageTest, BeforeLevelSevenATapTellsTheLevel) {
  // One level under the limit, with the garage already built: the level alone stops the tap.
  std::string n = garage(6);
  tapMap(*find(n));
  EXPECT_EQ(notice(), "Unlock at level 7");
  EXPECT_FALSE(dialog().isOpen());
}

TEST_F(GarageTest, AGarageFinishedWhileTheGameWasClosedPostsItsRequest) {
  play(7);
  std::string n = standing(BuildingCategory::NhaDacBiet, 1, {24, 16}, 60);
  startGame();
  // A site under construction has no request; the state key first appears when the building is
  // finished.
  EXPECT_FALSE(store.hasKey(keys::trangthai(n)));
  EXPECT_FALSE(find(n + "/extra")->active());
  closeFor(120);
  EXPECT_EQ(store.getString(keys::trangthai(n)), "dagiaoyeucau");
  EXPECT_TRUE(part(n, "yeucau"));
}

}  // namespace
}  // namespace farmisle::testing
