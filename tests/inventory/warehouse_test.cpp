// The warehouse dialog: opening it from the building, its tabs and rows, the sale panel and
// the capacity upgrade with materials or gold, and the tutorial's hold on it.
#include <gtest/gtest.h>

#include "farming/farm_fixture.h"
#include "inventory/item_kho.h"
#include "inventory/stock.h"
#include "ui/notices/loai_key.h"
#include "ui/widgets/widgets.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// Every test begins on a running farm with an otherwise untouched store, so expected figures such
// as the capacity of 50 and two of each upgrade material come from the new game unless a test sets
// them.
struct WarehouseTest : FarmFixture {
  void SetUp() override { startFarm(); }

  // Puts n units of an item into storage as a harvest would.
  void give(ItemRef item, int n) {
    // The room is raised first so that putIn cannot be refused for lack of space. The 1000 stays
    // in the store afterwards: the sale test therefore expects "/1000", and a test that needs
    // another capacity must set it again after calling give.
    store.setInt(keys::slkhomax, 1000);
    // The units go through Stock instead of being written to their key, so tests can still compare
    // the stored load with the sum of the items. A failed ASSERT here leaves only this helper, and
    // the calling test runs on.
    ASSERT_TRUE(Stock(*game).putIn(item, n));
  }
  // Sends a real press and release at the building's place on the screen instead of calling the
  // dialog. The position is worked out on each call, and the release comes at the same point as
  // the press, so the pointer never moves between them. It checks nothing itself, because some
  // tests expect the tap to be ignored.
  void tapWarehouse() {
    Node* n = find("NhaKho");
    Vec2 p = screenOf(n->worldPosition());
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  }
  // For tests that need the dialog open; where a tap should be refused they call tapWarehouse and
  // check for themselves.
  void openKho() {
    tapWarehouse();
    ASSERT_TRUE(find("DialogKho")->shown());
  }
  // The path must name a node with a label, since the pointer is followed without a check.
  const Color& colourOf(const char* path) { return find(path)->label->color; }
};

// The id is a zero-based index into the crop list, so this is the same item as ns.data[1], which
// the tests use for its row name and price.
const ItemRef kCorn{LoaiKho::nongsan, 1};
// Compared for exact equality, alpha included, so a change of shade in the panel has to be made
// here too.
const Color kRed{231, 14, 14, 255}, kGreen{4, 176, 48, 255};

}  // namespace

TEST_F(WarehouseTest, TappingTheBuildingOpensTheDialogWithLoadAndCapacity) {
  openKho();
  EXPECT_EQ(text("DialogKho/txtslkho"), std::to_string(store.getInt(keys::slkho)) + "/50");
  // The camera flag is set for as long as the dialog is up and must be cleared by closing it.
  EXPECT_TRUE(game->camera().checkCamFollow);
  click("DialogKho/Close");
  EXPECT_FALSE(find("DialogKho")->shown());
  EXPECT_FALSE(game->camera().checkCamFollow);
  // A map that is busy with a building being placed takes no taps.
  store.setInt(keys::move, 2);
  tapWarehouse();
  EXPECT_FALSE(find("DialogKho")->shown());
}

TEST_F(WarehouseTest, TabsShowTheirCategoriesAndOnlyItemsInStock) {
  give(kCorn, 3);
  // One item from each of three categories is put in; the fourth, the brick, needs no give because
  // a new game already holds two.
  give({LoaiKho::vpthuyen, 0}, 1);
  give({LoaiKho::sanpham, 2}, 4);
  openKho();
  const Content& c = shippedContent();
  const std::string corn = "DialogKho/" + c.ns.data[1].ten, wheat = "DialogKho/" + c.ns.data[0].ten;
  const std::string fish = "DialogKho/" + c.thuyen.data[0].ten, product = "DialogKho/" + c.spNhaMay.data[2].ten;
  const std::string brick = "DialogKho/" + c.oto.data[5].ten;
  struct Case {
    int tab;
    bool corn, fish, product, brick;
  } cases[] = {{0, true, true, true, true},
               {1, true, false, false, false},
               {2, false, true, true, false},
               {3, false, false, false, true}};
  // Tab 0 shows every category, tab 1 crops, tab 2 both the boat's goods and the factory products,
  // and tab 3 the materials. Rows out of view are hidden, not removed, so find must still return
  // them.
  for (const Case& k : cases) {
    click("DialogKho/chonShop" + std::to_string(k.tab));
    EXPECT_EQ(find(corn)->shown(), k.corn) << "tab " << k.tab;
    EXPECT_EQ(find(fish)->shown(), k.fish) << "tab " << k.tab;
    EXPECT_EQ(find(product)->shown(), k.product) << "tab " << k.tab;
    EXPECT_EQ(find(brick)->shown(), k.brick) << "tab " << k.tab;
    EXPECT_FALSE(find(wheat)->shown()) << "tab " << k.tab;  // none in stock
  }
  // The row's second child is the label with the number in stock.
  EXPECT_EQ(find(corn)->child(1)->label->text, "x3");
}

TEST_F(WarehouseTest, TheSalePanelStartsAtHalfAndStopsAtTheEnds) {
  give(kCorn, 7);
  give({LoaiKho::nongsan, 2}, 1);
  openKho();
  const Content& c = shippedContent();
  click("DialogKho/" + c.ns.data[1].ten);
  ASSERT_TRUE(find("DialogKho/dialogBan")->shown());
  // The panel offers half the stock, rounded down: 7 / 2 = 3.
  EXPECT_EQ(text("dialogBan/txtSoLuong"), "3/7");
  EXPECT_EQ(text("dialogBan/txtgia"), std::to_string(3 * c.ns.data[1].giaban));
  EXPECT_EQ(text("dialogBan/txtName"), "Corn");
  EXPECT_EQ(text("dialogBan/txtMota"), "Products are harvested from field!");
  // Four presses go from 3 to 7, the whole stock, where the plus button turns grey.
  for (int k = 0; k < 4; ++k) click("dialogBan/buttonCong");
  EXPECT_EQ(text("dialogBan/txtSoLuong"), "7/7");
  EXPECT_EQ(find("dialogBan/buttonCong")->sprite->picture, "emoji:2795#grey");
  // A press at the upper end must leave the amount alone, not only look disabled.
  click("dialogBan/buttonCong");
  EXPECT_EQ(text("dialogBan/txtSoLuong"), "7/7");
  click("dialogBan/dongdialogBan");

  click("DialogKho/" + c.ns.data[2].ten);  // one unit: nothing offered at first
  EXPECT_EQ(text("dialogBan/txtSoLuong"), "0/1");
  EXPECT_EQ(find("dialogBan/buttonTru")->sprite->picture, "emoji:2796#grey");
  EXPECT_EQ(find("dialogBan/buttonCong")->sprite->picture, "emoji:2795");
  click("dialogBan/buttonTru");
  EXPECT_EQ(text("dialogBan/txtSoLuong"), "0/1");
  // Nothing chosen: the sell button is greyed out and a press on it sells nothing.
  EXPECT_FALSE(ui::isEnabled(*find("dialogBan/ban")));
  EXPECT_TRUE(find("dialogBan/ban")->sprite->grey);
  // Money is read before the press so that the check holds whatever a new game starts with.
  int usd = store.getInt(keys::usd);
  click("dialogBan/ban");
  EXPECT_TRUE(find("DialogKho/dialogBan")->shown());
  EXPECT_EQ(store.getInt(keys::usd), usd);
  EXPECT_EQ(countOf({LoaiKho::nongsan, 2}), 1);
  // One chosen, it can be sold; back to none, it greys out again.
  click("dialogBan/buttonCong");
  EXPECT_TRUE(ui::isEnabled(*find("dialogBan/ban")));
  click("dialogBan/buttonTru");
  EXPECT_FALSE(ui::isEnabled(*find("dialogBan/ban")));
  click("dialogBan/dongdialogBan");
  // The panel opened on a larger stock offers its half at once.
  click("DialogKho/" + c.ns.data[1].ten);
  EXPECT_TRUE(ui::isEnabled(*find("dialogBan/ban")));
}

TEST_F(WarehouseTest, SellingPaysTakesTheUnitsOutAndAnEmptyRowLeavesEveryTab) {
  give(kCorn, 6);
  openKho();
  const Content& c = shippedContent();
  const std::string corn = "DialogKho/" + c.ns.data[1].ten;
  // Both are read after give, so the new game's own money and stock drop out of the comparisons
  // below.
  int usd = store.getInt(keys::usd), load = store.getInt(keys::slkho);
  click(corn);
  click("dialogBan/ban");  // half: 3
  EXPECT_EQ(store.getInt(keys::usd), usd + 3 * c.ns.data[1].giaban);
  EXPECT_EQ(countOf(kCorn), 3);
  EXPECT_EQ(store.getInt(keys::slkho), load - 3);
  EXPECT_EQ(text("DialogKho/txtslkho"), std::to_string(load - 3) + "/1000");
  // The sale has to refresh the load on the main screen as well as in the dialog, without either
  // being reopened.
  EXPECT_EQ(text("GUI/SLKHO"), std::to_string(load - 3) + "/1000");
  EXPECT_EQ(find(corn)->child(1)->label->text, "x3");
  expectLoadIsSum("selling half");

  // Three are left, so the panel starts at 3 / 2 = 1 and two presses bring it to 3, the rest of
  // the stock.
  click(corn);
  for (int k = 0; k < 2; ++k) click("dialogBan/buttonCong");
  click("dialogBan/ban");
  EXPECT_EQ(countOf(kCorn), 0);
  expectLoadIsSum("selling the rest");
  for (int tab = 0; tab < 4; ++tab) {
    click("DialogKho/chonShop" + std::to_string(tab));
    EXPECT_FALSE(find(corn)->shown()) << "tab " << tab;
  }
}

TEST_F(WarehouseTest, TheUpgradePanelColoursEachMaterialByStockAgainstNeed) {
  // The need is capacity / 50, so 100 asks for two of each material.
  store.setInt(keys::slkhomax, 100);
  struct Case {
    int bricks, tiles, nails;
    Color gach, ngoi, dinh, button;
  } cases[] = {{2, 1, 5, kGreen, kRed, kGreen, kRed},
               {2, 2, 2, kGreen, kGreen, kGreen, kGreen},
               {0, 3, 3, kRed, kGreen, kGreen, kRed}};
  for (const Case& k : cases) {
    // The counts are written straight to their keys and the stored load is not adjusted, so this
    // test does not check the load against the sum.
    store.setInt(keys::slvpoto(5), k.bricks);
    store.setInt(keys::slvpoto(6), k.tiles);
    store.setInt(keys::slvpoto(7), k.nails);
    // The dialog is opened anew for each row, after the counts are set, so that the panel is
    // filled from them.
    openKho();
    click("DialogKho/OpenDialogNangCapKho");
    EXPECT_EQ(text("dialogNangCap/txtgach"), std::to_string(k.bricks) + "/2");
    EXPECT_EQ(text("dialogNangCap/txtngoi"), std::to_string(k.tiles) + "/2");
    EXPECT_EQ(text("dialogNangCap/txtDinh"), std::to_string(k.nails) + "/2");
    EXPECT_EQ(colourOf("dialogNangCap/txtgach"), k.gach);
    EXPECT_EQ(colourOf("dialogNangCap/txtngoi"), k.ngoi);
    EXPECT_EQ(colourOf("dialogNangCap/txtDinh"), k.dinh);
    // One short material is enough to turn the button red: in the first row only the tiles are
    // lacking, 1 of 2.
    EXPECT_EQ(find("dialogNangCap/NangCapKho")->sprite->tint, k.button);
    click("dialogNangCap/CloseDialogNangCapKho");
    click("DialogKho/Close");
  }
}

TEST_F(WarehouseTest, UpgradingWithMaterialsUsesNeedOfEachAndAddsFifty) {
  store.setInt(keys::slkhomax, 100);
  Stock stock(*game);
  // Two of each material, as a new game gives, and a load to match.
  openKho();
  int load = store.getInt(keys::slkho);
  click("DialogKho/OpenDialogNangCapKho");
  click("dialogNangCap/NangCapKho");
  EXPECT_EQ(store.getInt(keys::slkhomax), 150);
  for (int tool : {5, 6, 7}) EXPECT_EQ(store.getInt(keys::slvpoto(tool)), 0);
  // Three materials at two each take 6 units out of the load while the capacity grows by 50.
  EXPECT_EQ(store.getInt(keys::slkho), load - 6);
  EXPECT_EQ(text("DialogKho/txtslkho"), std::to_string(load - 6) + "/150");
  EXPECT_EQ(text("GUI/SLKHO"), std::to_string(load - 6) + "/150");
  EXPECT_FALSE(find("DialogKho/dialogNangCap")->shown());
  expectLoadIsSum("the upgrade");

  // The next one asks for three of each; short, it says so and changes nothing.
  click("DialogKho/OpenDialogNangCapKho");
  // At 150 the need is 150 / 50 = 3, and the first upgrade used up what there was.
  EXPECT_EQ(text("dialogNangCap/txtgach"), "0/3");
  click("dialogNangCap/NangCapKho");
  EXPECT_EQ(store.getInt(keys::slkhomax), 150);
  // Comparing the whole list also shows that the successful upgrade before it raised no notice.
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::thieuNlieu, 0).value()});
}

TEST_F(WarehouseTest, UpgradingWithGoldNeedsTwentyAndUsesNoMaterial) {
  store.setInt(keys::coin, 19);
  manager().fillHud();
  openKho();
  click("DialogKho/OpenDialogNangCapKho");
  click("dialogNangCap/dungVangNangCap");
  // At capacity 50 one of each material would do and two are in stock, yet the gold button is
  // refused for its gold and does not fall back on them.
  EXPECT_EQ(store.getInt(keys::slkhomax), 50);
  EXPECT_EQ(store.getInt(keys::coin), 19);
  EXPECT_EQ(notices(), std::vector<std::string>{noticeText(*game, LoaiKey::khongduvang, 0).value()});

  store.setInt(keys::coin, 20);
  // The refusal left the panel open, so the second press needs no reopening.
  click("dialogNangCap/dungVangNangCap");
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(store.getInt(keys::slkhomax), 100);
  EXPECT_EQ(store.getInt(keys::slvpoto(5)), 2);
  EXPECT_EQ(text("GUI/SLKHO"), std::to_string(store.getInt(keys::slkho)) + "/100");
  EXPECT_FALSE(find("DialogKho/dialogNangCap")->shown());
  expectLoadIsSum("the gold upgrade");
}

TEST_F(WarehouseTest, DuringTheTutorialTheDialogOpensAtItsStepAndHoldsThePlayer) {
  store.setInt(keys::huongdan, 12);
  store.setString(keys::tutorial_start, "true");
  give(kCorn, 2);
  // give left the capacity at 1000. Back at 50, the upgrade at the end needs one of each material,
  // which the new game's stock covers, and leads to 100.
  store.setInt(keys::slkhomax, 50);
  tapWarehouse();
  EXPECT_FALSE(find("DialogKho")->shown());  // not yet the warehouse's step
  store.setInt(keys::huongdan, 13);
  tapWarehouse();
  ASSERT_TRUE(find("DialogKho")->shown());
  // Opening the dialog is itself what moves the tutorial from 13 to 14.
  EXPECT_EQ(store.getInt(keys::huongdan), 14);
  EXPECT_FALSE(find("DialogKho/Close")->shown());
  // Rows cannot be tapped and the dialog stays open.
  click("DialogKho/" + shippedContent().ns.data[1].ten);
  EXPECT_FALSE(find("DialogKho/dialogBan")->shown());
  // The close button is hidden, so Close is called directly: the method itself must refuse during
  // the tutorial.
  kho().Close();
  EXPECT_TRUE(find("DialogKho")->shown());

  // The step is set by hand to reach the upgrade; opening the panel then moves it to 16 and the
  // upgrade itself to 17.
  store.setInt(keys::huongdan, 15);
  click("DialogKho/OpenDialogNangCapKho");
  EXPECT_EQ(store.getInt(keys::huongdan), 16);
  EXPECT_FALSE(find("dialogNangCap/CloseDialogNangCapKho")->shown());
  click("dialogNangCap/NangCapKho");
  EXPECT_EQ(store.getInt(keys::slkhomax), 100);
  EXPECT_EQ(store.getInt(keys::huongdan), 17);
}
