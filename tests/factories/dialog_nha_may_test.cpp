// The factory dialog: queueing by dragging a recipe onto the drop zone, the missing-ingredient
// panel and its 5-gold purchase, the slots (running, done, locked and bought), finishing all
// by video, and the panel's binding to the factory it was opened for.
#include <gtest/gtest.h>

#include "core/tutorial.h"
#include "factory_fixture.h"
#include "ui/widgets/widgets.h"

namespace farmisle::testing {
namespace {

struct DialogNhaMayTest : FactoryFixture {
  const std::string N = "nhathuongmai120";
  ItemSanXuat& slot(int k) { return *dialog().listVP[static_cast<size_t>(k)]; }
  void openMill() {
    dialog().Open(0, N);
    frames(1);
  }
  const DataNhaMay::VatPham& recipe(int i) { return game->the<const Content>()->nm.data[0].vp[static_cast<size_t>(i)]; }
};

TEST_F(DialogNhaMayTest, ADropWithEverythingInStockTakesAllLinesAndQueuesIntoTheNextSlot) {
  playWithMill(10, 80);
  stock({LoaiKho::nongsan, 0}, 1);  // chicken feed: 1 wheat and 5 money
  openMill();
  EXPECT_EQ(store.getString(keys::chonnhamay), N);
  ASSERT_TRUE(find("DialogNhaMay/hand")->active());  // the first time, a hand shows the drag
  dragRecipe(recipe(0).tenvp);
  EXPECT_EQ(mill().dangsanxuat(), 1);
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 0);
  EXPECT_EQ(store.getInt(keys::usd), 75);
  expectLoadIsSum("a drop");
  EXPECT_FALSE(find("DialogNhaMay/hand")->active());
  EXPECT_FALSE(dialog().missingShown());
  // One falling wheat now; the slot runs with its time and price.
  EXPECT_FALSE(game->scene().findAll("iconSxNM").empty());
  seconds(1.1);
  EXPECT_TRUE(slot(0).txtTime->active());
  EXPECT_EQ(slot(0).txtTime->label->text, "0m 59s");
  EXPECT_EQ(ui::captionOf(*slot(0).btnGia)->label->text, "1");
  // Closed and opened again, the hint stays away.
  dialog().Close();
  EXPECT_EQ(store.getString(keys::chonnhamay), "a");
  openMill();
  EXPECT_FALSE(find("DialogNhaMay/hand")->active());
}

TEST_F(DialogNhaMayTest, MissingIngredientsOpenThePanelAndFiveGoldQueueWithoutTakingAnything) {
  auto& r = editContent().nm.data[0].vp[0];
  r.nl = {{DataNhaMay::Loai::nongsan, 0, 3}, {DataNhaMay::Loai::tien, 0, 50}};
  playWithMill(10, 80, 5);
  stock({LoaiKho::nongsan, 0}, 2);
  openMill();
  dragRecipe(r.tenvp);
  ASSERT_TRUE(dialog().missingShown());
  EXPECT_EQ(mill().dangsanxuat(), 0);
  EXPECT_TRUE(find("DialogThieuNL/row0")->active());
  EXPECT_FALSE(find("DialogThieuNL/row1")->active());
  EXPECT_EQ(text("DialogThieuNL/row0/txtSl"), "x1");
  click("DialogThieuNL/dungvangmuanlieu");
  EXPECT_FALSE(dialog().missingShown());
  EXPECT_EQ(mill().dangsanxuat(), 1);
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 2);
  EXPECT_EQ(store.getInt(keys::usd), 80);
  expectLoadIsSum("buying the missing ingredients");
  // With no gold left, the next purchase is refused.
  dragRecipe(r.tenvp, 1);
  ASSERT_TRUE(dialog().missingShown());
  click("DialogThieuNL/dungvangmuanlieu");
  EXPECT_EQ(mill().dangsanxuat(), 1);
  EXPECT_EQ(notices(), std::vector<std::string>{"Not enough coin"});
}

TEST_F(DialogNhaMayTest, AFullQueueIsNeverChargedForMissingIngredients) {
  playWithMill(10, 0, 20);
  openMill();
  dragRecipe(recipe(0).tenvp);  // no wheat, no money: the panel opens
  ASSERT_TRUE(dialog().missingShown());
  // Both slots fill before the purchase (bought elsewhere, say by the tour's rules).
  mill().SanXuatVatPham(0);
  mill().SanXuatVatPham(0);
  ASSERT_TRUE(mill().queueFull());
  dialog().dungvangmuanlieu();
  EXPECT_EQ(store.getInt(keys::coin), 20);
  EXPECT_EQ(mill().dangsanxuat(), 2);
  EXPECT_FALSE(dialog().missingShown());
}

TEST_F(DialogNhaMayTest, ClosingForgetsTheMissingPanelSoNoPurchaseLandsInAnotherFactory) {
  play(20, 0, 50);
  saveBuilding(BuildingCategory::NhaThuongMai, 12, 0);
  std::string oil = saveBuilding(BuildingCategory::NhaThuongMai, 11, 0);  // three recipes
  restart();
  dialog().Open(0, N);
  frames(1);
  dragRecipe(recipe(5).tenvp);  // the feed mill's sixth recipe
  ASSERT_TRUE(dialog().missingShown());
  dialog().Close();
  EXPECT_FALSE(dialog().missingShown());
  EXPECT_FALSE(dialog().thieuFor().has_value());
  dialog().Open(6, oil);
  frames(1);
  dialog().dungvangmuanlieu();
  EXPECT_EQ(store.getInt(keys::coin), 50);
  EXPECT_EQ(factoryNamed(oil).dangsanxuat(), 0);
  EXPECT_EQ(mill().dangsanxuat(), 0);
}

TEST_F(DialogNhaMayTest, SlotsAreBoughtOneAfterAnotherUpToFive) {
  playWithMill(10, 0, 100);
  openMill();
  EXPECT_TRUE(slot(1).duocsanxuat);
  EXPECT_FALSE(slot(2).duocsanxuat);
  EXPECT_TRUE(slot(2).node().active());
  EXPECT_FALSE(slot(3).node().active());
  // A slot beyond the next is not for sale.
  slot(3).onTap();
  EXPECT_EQ(store.getInt(keys::soosanxuat(N)), 2);
  int gold = 100;
  for (int k = 2; k < 5; ++k) {
    click("DialogNhaMay/slot" + std::to_string(k));
    gold -= slot(k).vang;
    EXPECT_EQ(store.getInt(keys::soosanxuat(N)), k + 1);
    EXPECT_EQ(store.getInt(keys::coin), gold);
    EXPECT_TRUE(slot(k).duocsanxuat);
    if (k < 4) {
      EXPECT_TRUE(slot(k + 1).node().active());
      EXPECT_FALSE(slot(k + 1).duocsanxuat);
    }
  }
  // Five is the most; reopening shows five open slots and none locked.
  dialog().Close();
  openMill();
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(slot(k).duocsanxuat) << k;
  EXPECT_EQ(store.getInt(keys::coin), gold);
}

TEST_F(DialogNhaMayTest, TooLittleGoldBuysNoSlot) {
  playWithMill(10, 0, 5);
  openMill();
  click("DialogNhaMay/slot2");
  EXPECT_EQ(store.getInt(keys::soosanxuat(N)), 2);
  EXPECT_EQ(store.getInt(keys::coin), 5);
  EXPECT_FALSE(slot(2).duocsanxuat);
}

TEST_F(DialogNhaMayTest, TheRunningSlotShowsMinutesAndSecondsAndItsPriceFinishesIt) {
  auto& r = editContent().nm.data[0].vp[0];
  r.timesanxuat = 62;
  playWithMill(10, 100, 10);
  stock({LoaiKho::nongsan, 0}, 1);
  openMill();
  dragRecipe(r.tenvp);
  seconds(1.05);
  EXPECT_EQ(slot(0).txtTime->label->text, "1m 1s");
  EXPECT_EQ(ui::captionOf(*slot(0).btnGia)->label->text, "2");
  click("DialogNhaMay/slot0/dungVang");
  EXPECT_EQ(store.getInt(keys::coin), 8);
  EXPECT_EQ(mill().sanxuatxong(), 1);
  EXPECT_TRUE(slot(0).duocThuHoach);
  EXPECT_TRUE(slot(0).xong->active());
  EXPECT_FALSE(slot(0).btnGia->active());
  // The done slot is tapped to collect.
  click("DialogNhaMay/slot0");
  EXPECT_EQ(mill().dangsanxuat(), 0);
  EXPECT_EQ(countOf({LoaiKho::sanpham, r.idvatpham}), 1);
  expectLoadIsSum("collecting from the dialog");
  EXPECT_FALSE(slot(0).duocThuHoach);
}

TEST_F(DialogNhaMayTest, TheVideoFinishesEverythingOrSaysWhyNot) {
  playWithMill(10, 100, 0);
  openMill();
  dialog().XemVideoXongHet();
  EXPECT_EQ(notices(), std::vector<std::string>{"There is no product needed to be made"});
  stock({LoaiKho::nongsan, 0}, 2);
  mill().TruNguyenLieu(0);
  mill().SanXuatVatPham(0);
  seconds(1.2);
  // No video service in the unit game: the player is asked to try later.
  dialog().XemVideoXongHet();
  auto shown = notices();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Please try again later, good luck!"), shown.end());
  // The completion itself finishes the queue and closes the dialog.
  dialog().hoanthanhAll();
  EXPECT_EQ(mill().sanxuatxong(), 1);
  EXPECT_FALSE(mill().checkSanXuat);
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_TRUE(find(N + "/IconSxNm")->active());
}

TEST_F(DialogNhaMayTest, DuringTheTourTheCloseButtonHidesAndCloseIsRefused) {
  playWithMill();
  store.setInt(keys::huongdan, tour::kDragRecipe + 1);
  store.setString(keys::tutorial_start, "true");
  openMill();
  EXPECT_FALSE(dialog().btnExit->active());
  // The product's row tells the tour's time, the one it will take.
  EXPECT_EQ(find("DialogNhaMay/" + recipe(0).tenvp + "/txtTime")->label->text, "0m 8s");
  dialog().Close();
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_FALSE(find("DialogNhaMay/hand")->active());
  dialog().XemVideoXongHet();
  EXPECT_EQ(notices(), std::vector<std::string>{"You need to complete the tutorial to use this feature!"});
  dialog().dongKhiCoHD();
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(store.getString(keys::chonnhamay), "a");
}

// Holding a recipe's row shows what it makes, its time, how many are stored and each
// ingredient against the stock (green when there is enough, red when not), below the row;
// letting go, or lifting the product out of the strip, hides it.
TEST_F(DialogNhaMayTest, HoldingARecipeShowsItsIngredientsAndTime) {
  playWithMill(10, 80);
  stock({LoaiKho::nongsan, 0}, 1);  // cow feed: 2 wheat and 1 corn
  stock({LoaiKho::nongsan, 1}, 4);
  stock({LoaiKho::sanpham, 1}, 3);
  openMill();
  const Content& c = *game->the<const Content>();
  Node* card = find("DialogNhaMay/dialogThongTin");
  struct Line {
    std::string picture, count;
    bool enough;
  };
  struct Case {
    int recipe;
    std::string name, time, stored;
    std::vector<Line> lines;
  } cases[] = {
      {1,
       "Cow feed",
       "2m 0s",
       "x3",
       {{c.ns.data[0].iconsanpham, "1/2", false}, {c.ns.data[1].iconsanpham, "4/1", true}}},
      {0, "Chicken feed", "1m 0s", "x0", {{c.ns.data[0].iconsanpham, "1/1", true}, {"", "80/5", true}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Node* row = find("DialogNhaMay/" + recipe(k.recipe).tenvp);
    Vec2 p = row->worldPosition();
    game->input().move(p);
    game->input().press(p);
    frames(20);
    ASSERT_TRUE(card->shown());
    EXPECT_EQ(text("dialogThongTin/txtName"), k.name);
    EXPECT_EQ(text("dialogThongTin/txtTime"), k.time);
    EXPECT_EQ(text("dialogThongTin/txtslKho"), k.stored);
    Node* nl = card->childNamed("nl");
    for (size_t i = 0; i < nl->childCount(); ++i) {
      Node* line = nl->child(i);
      ASSERT_EQ(line->shown(), i < k.lines.size()) << i;
      if (i >= k.lines.size()) continue;
      if (!k.lines[i].picture.empty()) {
        EXPECT_EQ(line->childNamed("icon")->sprite->picture, k.lines[i].picture);
      }
      EXPECT_EQ(line->childNamed("txtSl")->label->text, k.lines[i].count);
      EXPECT_EQ(line->childNamed("txtSl")->label->color.g > line->childNamed("txtSl")->label->color.r,
                k.lines[i].enough);
    }
    EXPECT_FALSE(card->worldRect().overlaps(row->worldRect())) << "the card hides the row";
    game->input().release(p);
    frames(1);
    EXPECT_FALSE(card->shown());
  }
  // A product lifted out of the strip takes the card away.
  Node* row = find("DialogNhaMay/" + recipe(0).tenvp);
  Vec2 a = row->worldPosition(), b = find("DialogNhaMay/slot2")->worldPosition();
  game->input().move(a);
  game->input().press(a);
  frames(10);
  ASSERT_TRUE(card->shown());
  for (int s = 1; s <= 20; ++s) {
    game->input().move(lerp(a, b, static_cast<float>(s) / 20));
    frames(1);
  }
  EXPECT_FALSE(card->shown());
  game->input().release(b);
  frames(1);
}

TEST_F(DialogNhaMayTest, LockedRecipesShowTheirLevelAndOnlyScroll) {
  playWithMill(1, 100);
  stock({LoaiKho::nongsan, 0}, 5);
  openMill();
  Node* row = find("DialogNhaMay/" + recipe(1).tenvp);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->childNamed("unlock")->active());
  EXPECT_EQ(text("DialogNhaMay/" + recipe(1).tenvp + "/txtCapMo"), std::to_string(recipe(1).capmo));
  dragRecipe(recipe(1).tenvp);
  EXPECT_EQ(mill().dangsanxuat(), 0);
  EXPECT_FALSE(row->childNamed("icon")->sprite->picture.empty());
}

// As animals are not bought with the tour's gold, neither are slots.
TEST_F(DialogNhaMayTest, DuringTheTourNoSlotIsBoughtWithItsGold) {
  playWithMill(10, 0, 100);
  store.setInt(keys::huongdan, tour::kDragRecipe + 1);
  store.setString(keys::tutorial_start, "true");
  openMill();
  click("DialogNhaMay/slot2");
  EXPECT_EQ(store.getInt(keys::soosanxuat(N)), 2);
  EXPECT_EQ(store.getInt(keys::coin), 100);
  EXPECT_FALSE(slot(2).duocsanxuat);
}

}  // namespace
}  // namespace farmisle::testing
