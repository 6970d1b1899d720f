/*
 * Drives the community house's unlock from the saved list of wanted tools to its result: a house
 * needs one of each listed tool, and its dialog takes either the tools or five gold for each
 * missing one. Tests write tools, stock and coins into the store, act by click, tap or direct
 * call, then read the store and the nodes back. The requirement must be saved before startGame(),
 * or the house draws its own. Values such as the sodanmax ceiling are read before the unlock, so
 * that its gain of 20 can be measured.
 */
#include <set>

#include "trade/dialog_nha_cong_dong.h"
#include "trade/nha_cong_dong.h"
#include "trade_fixture.h"

namespace farmisle::testing {
namespace {

class CommunityTest : public TradeFixture {
 protected:
  // A built clinic (community 0: tools 1, 2 and 8, +20 on unlocking) asking for `tools`.
  std::string clinic(std::vector<int> tools) {
    // The building must stand before its keys can be written, because standing() returns the name
    // they are built from. The count says how many tool entries, indexed from 0, belong to the
    // house: clinic({1, 2}) stores count 2 with ids 1 and 2 at entries 0 and 1.
    play();
    std::string n = standing(BuildingCategory::NhaCongDong, 0, {24, 16});
    store.setInt(keys::slvpmonhacongdong(n), static_cast<int>(tools.size()));
    for (size_t j = 0; j < tools.size(); ++j) store.setInt(keys::idmonhacongdong(static_cast<int>(j), n), tools[j]);
    startGame();
    return n;
  }
  NhaCongDong& house(const std::string& n) { return *find(n)->get<NhaCongDong>(); }
  // Looked up on each call, so a call after a restart reaches the dialog of the current game.
  DialogNhaCongDong& dialog() { return *game->the<DialogNhaCongDong>(); }
  Node* lock(const std::string& n) { return find(n + "/extra/khoa"); }
  std::string row(int j, const char* part) {
    return text("DialogNhaCongDong/window/row" + std::to_string(j) + "/" + part);
  }
};

TEST_F(CommunityTest, TheRequirementIsDrawnOnceFromTheHousesListAndKeptAcrossRestarts) {
  play();
  std::set<int> allowed = {1, 2, 8};
  std::set<int> counts;
  // Twelve houses in rows of three, 3 cells apart: k = 0 stands at {23, 13} and k = 11 at {29,
  // 22}.
  for (int k = 0; k < 12; ++k) standing(BuildingCategory::NhaCongDong, 0, {23 + (k % 3) * 3, 13 + (k / 3) * 3});
  startGame();
  for (int k = 0; k < 12; ++k) {
    std::string n = keys::buildingName(BuildingCategory::NhaCongDong, 0, k);
    int count = store.getInt(keys::slvpmonhacongdong(n));
    ASSERT_GE(count, 1) << n;
    ASSERT_LE(count, 3) << n;
    counts.insert(count);
    std::set<int> tools;
    for (int j = 0; j < count; ++j) tools.insert(store.getInt(keys::idmonhacongdong(j, n)));
    // A set drops duplicates, so its size equals the count only if no tool was drawn twice.
    EXPECT_EQ(tools.size(), static_cast<size_t>(count)) << n << ": distinct";
    for (int t : tools) EXPECT_TRUE(allowed.count(t)) << n << " asks tool " << t;
  }
  // A fixed count for every house would pass the range checks above but fail here.
  EXPECT_GT(counts.size(), 1u);
  std::string first = keys::buildingName(BuildingCategory::NhaCongDong, 0, 0);
  int before = store.getInt(keys::idmonhacongdong(0, first));
  startGame();
  EXPECT_EQ(store.getInt(keys::idmonhacongdong(0, first)), before);
}

TEST_F(CommunityTest, OneToolMissingCostsFiveGoldAndLeavesTheOtherInStock) {
  std::string n = clinic({1, 2});
  store.setInt(keys::slvpoto(2), 0);
  // Exactly the price of one missing tool, so paying leaves 0.
  store.setInt(keys::coin, 5);
  EXPECT_TRUE(lock(n)->shown());
  int ceiling = store.getInt(keys::sodanmax);
  click(n + "/extra/khoa");
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_EQ(row(0, "txtSL"), "2/1");
  EXPECT_TRUE(find("DialogNhaCongDong/window/row0/tick")->active());
  EXPECT_EQ(row(1, "txtSL"), "0/1");
  EXPECT_FALSE(find("DialogNhaCongDong/window/row1/tick")->active());
  // Each tool is named, not shown by its picture alone.
  const Content& c = *game->the<const Content>();
  EXPECT_EQ(row(0, "txtName"), c.oto.data[1].name);
  EXPECT_EQ(row(1, "txtName"), c.oto.data[2].name);
  // The missing tool's count stands out in red, the stocked one's in green.
  EXPECT_EQ(find("DialogNhaCongDong/window/row0/txtSL")->label->outline, DialogNhaCongDong::kDu);
  EXPECT_EQ(find("DialogNhaCongDong/window/row1/txtSL")->label->outline, DialogNhaCongDong::kThieu);
  EXPECT_FALSE(find("DialogNhaCongDong/window/row2")->active());
  EXPECT_EQ(text("DialogNhaCongDong/window/ThieuVP/DungVang/txtslCoin"), "5");
  EXPECT_EQ(text("DialogNhaCongDong/window/txtName"), "Clinic");
  // The tools alone are refused while one is missing.
  dialog().Mokhoa();
  // A refusal must leave the dialog open, as the gold button is clicked in it further down.
  EXPECT_EQ(notice(), "Not enough material!");
  // The notice leaves the cards readable.
  Node* told = find("thongbaocanvas/ThongBao");
  ASSERT_TRUE(told);
  Rect a = Rect::centred(told->worldPosition(), told->size);
  for (const char* card : {"row0", "row1"}) {
    Rect b = Rect::centred(find(std::string("DialogNhaCongDong/window/") + card)->worldPosition(),
                           find(std::string("DialogNhaCongDong/window/") + card)->size);
    // Two rectangles are apart when one lies wholly beyond the other on at least one axis; edges
    // that just touch count as apart.
    EXPECT_TRUE(a.y >= b.y + b.h || b.y >= a.y + a.h || a.x >= b.x + b.w || b.x >= a.x + a.w) << card;
  }
  click("DialogNhaCongDong/window/ThieuVP/DungVang");
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(store.getInt(keys::coin), 0);
  // Gold pays for the missing tool only, and the stocked one is not taken: tool 1 keeps its two.
  EXPECT_EQ(tool(1), 2);
  EXPECT_EQ(store.getInt(keys::damokhoa(n)), 1);
  EXPECT_EQ(store.getInt(keys::sodanmax), ceiling + 20);
  EXPECT_FALSE(lock(n)->shown());
}

TEST_F(CommunityTest, WithEveryToolInStockTheToolsAloneUnlockItAndGoldDoesNothing) {
  std::string n = clinic({1, 2, 8});
  int ceiling = store.getInt(keys::sodanmax), load = store.getInt(keys::slkho), coin = store.getInt(keys::coin);
  tapMap(*find(n));
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_TRUE(find("DialogNhaCongDong/window/duVP")->active());
  EXPECT_FALSE(find("DialogNhaCongDong/window/ThieuVP")->active());
  EXPECT_EQ(dialog().dem, 0);
  // Nothing is missing: the gold way takes nothing and unlocks nothing.
  dialog().DungVang();
  // Called directly, since the gold button sits under the inactive ThieuVP. With nothing missing
  // the price would be 0, and that must not count as a paid unlock.
  EXPECT_EQ(store.getInt(keys::coin), coin);
  EXPECT_FALSE(store.hasKey(keys::damokhoa(n)));
  click("DialogNhaCongDong/window/duVP/Mokhoa");
  for (int t : {1, 2, 8}) EXPECT_EQ(tool(t), 1) << t;
  // One of each of the three tools leaves the warehouse, so the load falls by 3 along with the
  // counts.
  EXPECT_EQ(store.getInt(keys::slkho), load - 3);
  EXPECT_EQ(store.getInt(keys::sodanmax), ceiling + 20);
  EXPECT_EQ(store.getInt(keys::coin), coin);

  // Unlocked for good: no lock after a restart, and a tap opens nothing.
  startGame();
  EXPECT_FALSE(lock(n)->shown());
  tapMap(*find(n));
  EXPECT_FALSE(dialog().isOpen());
  // The gain of 20 is saved with the first unlock and must not be added again when the game
  // starts.
  EXPECT_EQ(store.getInt(keys::sodanmax), ceiling + 20);
}

TEST_F(CommunityTest, NotEnoughGoldIsToldAndChangesNothing) {
  std::string n = clinic({1, 2});
  store.setInt(keys::slvpoto(1), 0);
  store.setInt(keys::slvpoto(2), 0);
  // Two missing tools cost 2 x 5 = 10 gold, so 9 is one short.
  store.setInt(keys::coin, 9);
  click(n + "/extra/khoa");
  click("DialogNhaCongDong/window/ThieuVP/DungVang");
  EXPECT_EQ(notice(), "Not enough coin");
  EXPECT_EQ(store.getInt(keys::coin), 9);
  EXPECT_FALSE(store.hasKey(keys::damokhoa(n)));
}

TEST_F(CommunityTest, AHouseFinishedWhileTheGameWasClosedShowsItsLock) {
  play();
  std::string n = standing(BuildingCategory::NhaCongDong, 0, {24, 16}, 60);
  startGame();
  EXPECT_FALSE(lock(n)->shown());
  // The 120 seconds away outlast the 60 of building, so the house is finished on return and not by
  // a running countdown.
  closeFor(120);
  EXPECT_EQ(store.getInt(keys::hoanthanhxay(n)), 1);
  EXPECT_TRUE(lock(n)->shown());
}

TEST_F(CommunityTest, TheUnlockWaitsForTheEndOfTheTour) {
  std::string n = clinic({1});
  store.setInt(keys::huongdan, 30);
  frames(1);
  // Called on the house itself, so its own refusal is tested whatever a tap would have done.
  house(n).OpenDialog();
  EXPECT_FALSE(dialog().isOpen());
}

}  // namespace
}  // namespace farmisle::testing
