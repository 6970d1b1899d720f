// The building shop: rows by level, what a purchase needs, the hand-over to placement, the
// badges, and the shop during the tour.
#include <gtest/gtest.h>

#include "world/building_template.h"
#include "world/world_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct Shop : WorldFixture {
  // Index i picks the tab and with it the panel: 0 opens ShopNhaDan, 3 ShopNhaDacBiet, 4
  // ShopTrangTri. The tab is pressed through the shop dialog, so the game must be in a state where
  // btnShop can be pressed.
  void openPanel(int i) {
    click("btnShop");
    click("DialogShop/ChonShop" + std::to_string(i));
  }
  // A missing node counts as not shown, so a false answer covers both hidden and absent. Where the
  // difference matters, the tests look at the node itself through find.
  bool shown(const std::string& path) {
    Node* n = find(path);
    return n && n->shown();
  }
  // The path must lead to a node with a sprite, since neither pointer is checked here.
  std::string picture(const std::string& path) { return find(path)->sprite->picture; }
  // True while some building is in the player's hand: a direct child of the world whose GridObject
  // has checkMove set. Destroyed nodes are skipped, as they can still be in the child list.
  bool lifted() {
    for (auto& c : game->scene().world().children())
      if (auto* g = c->get<GridObject>(); g && g->checkMove && !c->destroyed()) return true;
    return false;
  }
};

}  // namespace

TEST_F(Shop, ARowOpensAtItsLevel) {
  play(4);
  openPanel(0);
  ASSERT_TRUE(shown("ShopNhaDan"));
  // Row 4 sells house 1 from level 5.
  EXPECT_TRUE(shown("ShopNhaDan/row4/Lock"));
  EXPECT_FALSE(shown("ShopNhaDan/row4/unLock"));
  EXPECT_EQ(text("ShopNhaDan/row4/txtUnlockLevel"), "Unlock level 5");
  // Rows and catalogue entries are numbered apart: row 4 sells entry 1, because one house fills
  // several rows. Its locked picture is a separate one from the picture used once it opens.
  EXPECT_EQ(picture("ShopNhaDan/row4/icon"), shippedContent().nd.data[1].iconshoplock);
  click("ShopNhaDan/row4");
  EXPECT_FALSE(lifted());
  EXPECT_TRUE(shown("ShopNhaDan"));
  // At level 4 the houses badge counts 4 rows, leaving out the locked row 4; at level 5 it becomes
  // 5.
  EXPECT_EQ(store.getInt(keys::sliconnhadan), 4);

  click("ShopNhaDan/DongShop0");
  EXPECT_TRUE(shown("DialogShop"));
  // The level is written straight to the store, so checkLenCap is called by hand to make the shop
  // take it in.
  store.setInt(keys::level, 5);
  game->the<DialogShop>()->checkLenCap();
  EXPECT_EQ(store.getInt(keys::sliconnhadan), 5);
  click("DialogShop/ChonShop0");
  EXPECT_TRUE(shown("ShopNhaDan/row4/unLock"));
  EXPECT_TRUE(shown("ShopNhaDan/row4/iconnew"));
  EXPECT_FALSE(shown("ShopNhaDan/row4/Lock"));
  EXPECT_EQ(picture("ShopNhaDan/row4/icon"), shippedContent().nd.data[1].iconshop);
  EXPECT_EQ(text("ShopNhaDan/row4/txtName"), shippedContent().nd.data[1].name);
  EXPECT_EQ(text("ShopNhaDan/row4/txtmoney"), std::to_string(shippedContent().nd.data[1].giamua));
  EXPECT_EQ(text("ShopNhaDan/row4/txtExp"), "+" + std::to_string(shippedContent().nd.data[1].exp));
  EXPECT_EQ(text("ShopNhaDan/row4/txtdanso"), "+" + std::to_string(shippedContent().nd.data[1].sodan));
  EXPECT_NE(find("ShopNhaCongDong/row0/txtdanso"), nullptr);
  // Commercial rows have no population text at all, not just a hidden one, hence the check for a
  // null node.
  EXPECT_EQ(find("ShopNhaThuongMai/row0/txtdanso"), nullptr);
}

TEST_F(Shop, RowTextsFollowTheDeviceLanguage) {
  // The language is set before play, so the rows are built with it. Their texts are read without
  // opening the panel, and the Vietnamese name comes from the entry's ten, not its name.
  device.lang = "vi";
  play(1);
  EXPECT_EQ(text("ShopNhaDan/row4/txtUnlockLevel"), "Mở khóa cấp độ 5");
  EXPECT_EQ(text("ShopNhaDan/row0/txtName"), shippedContent().nd.data[0].ten);
}

// The "new" badge is a drawn tag carrying the word in the player's language.
TEST_F(Shop, TheNewBadgeSaysNewInThePlayersLanguage) {
  for (auto [lang, word] : {std::pair{"en", "New"}, std::pair{"vi", "Mới"}}) {
    device.lang = lang;
    play(1);
    openPanel(0);
    ASSERT_TRUE(shown("ShopNhaDan/row0/iconnew"));
    EXPECT_TRUE(picture("ShopNhaDan/row0/iconnew").starts_with("shape:")) << lang;
    EXPECT_EQ(text("ShopNhaDan/row0/iconnew/txtNew"), word);
  }
}

// The shop's button shows no building the island or the catalogues have.
TEST_F(Shop, TheShopButtonHasAPictureOfItsOwn) {
  play(1);
  const std::string own = picture("btnShop/icon");
  const Content& c = shippedContent();
  for (const ObjectLayout& o : c.island.objects)
    for (const std::string& p : o.pictures) EXPECT_NE(p, own) << o.name;
  // Each category is paired with the size of its own catalogue, so the loop below asks
  // buildingLayout for valid ids alone, from 0 to n - 1.
  const std::pair<BuildingCategory, size_t> catalogues[] = {{BuildingCategory::NhaDan, c.nd.data.size()},
                                                            {BuildingCategory::NhaCongDong, c.ncd.data.size()},
                                                            {BuildingCategory::NhaThuongMai, c.ntm.data.size()},
                                                            {BuildingCategory::NhaDacBiet, c.ndb.data.size()},
                                                            {BuildingCategory::TrangTri, c.tt.data.size()}};
  for (auto [cat, n] : catalogues)
    for (size_t id = 0; id < n; ++id)
      for (const std::string& p : buildingLayout(c, cat, static_cast<int>(id)).pictures) EXPECT_NE(p, own);
}

TEST_F(Shop, MoneyEqualToThePriceIsEnough) {
  play(10, 149);  // a thatched hut costs 150
  openPanel(0);
  click("ShopNhaDan/row0");
  EXPECT_EQ(notice(), "Not enoug money");
  EXPECT_FALSE(lifted());
  // The refusal left the panel open, so the row can be pressed again at once with the exact price
  // in hand.
  store.setInt(keys::usd, 150);
  click("ShopNhaDan/row0");
  EXPECT_TRUE(lifted());
  EXPECT_EQ(store.getInt(keys::usd), 150);  // nothing is paid before placement
  EXPECT_FALSE(shown("ShopNhaDan"));
  EXPECT_FALSE(shown("DialogShop"));
}

TEST_F(Shop, AHouseNeedsRoomInThePopulation) {
  play();
  const int sodan = shippedContent().nd.data[0].sodan;
  store.setInt(keys::sodan, 30);
  // One place short: for a house of 10 people the ceiling would be 39, and 30 + 10 = 40 goes over
  // it. With the ceiling at 40 below, the same house fits.
  store.setInt(keys::sodanmax, 30 + sodan - 1);
  openPanel(0);
  click("ShopNhaDan/row0");
  EXPECT_EQ(notice(), "Not enough public works!");
  EXPECT_FALSE(lifted());
  store.setInt(keys::sodanmax, 30 + sodan);  // reaching the ceiling exactly is allowed
  click("ShopNhaDan/row0");
  EXPECT_TRUE(lifted());
}

TEST_F(Shop, ABoughtRowHidesAndACancelledOneStays) {
  play();
  seconds(1.1);
  const int badge = store.getInt(keys::sliconnhadan);
  const int usd = store.getInt(keys::usd);
  openPanel(0);
  click("ShopNhaDan/row0");
  // Cancelling must leave the money, the badge and the row as they were, so the same row can be
  // bought again.
  click("DialogMove/btnNo");
  EXPECT_EQ(store.getInt(keys::usd), usd);
  EXPECT_EQ(store.getInt(keys::sliconnhadan), badge);
  openPanel(0);
  EXPECT_TRUE(shown("ShopNhaDan/row0"));

  click("ShopNhaDan/row0");
  // The object's name is the category, the catalogue id and the copy number: nhadan00 is copy 0 of
  // house 0, and nhadan01 below is copy 1.
  placeAndConfirm("nhadan00");
  EXPECT_EQ(store.getInt(keys::sliconnhadan), badge - 1);
  // The shop button shows the sum of four category counts; decorations have no part in it.
  EXPECT_EQ(text("btnShop/slNew/count"),
            std::to_string(store.getInt(keys::sliconnhadan) + store.getInt(keys::sliconcongdong) +
                           store.getInt(keys::sliconthuongmai) + store.getInt(keys::slicondacbiet)));
  openPanel(0);
  EXPECT_FALSE(shown("ShopNhaDan/row0"));
  // The bought row still exists but is inactive, which shown alone could not tell from a removed
  // one.
  EXPECT_EQ(find("ShopNhaDan/row0")->active(), false);
  // The next row sells the same house: the second copy is number 1, and the list closed up.
  ASSERT_TRUE(shown("ShopNhaDan/row1"));
  click("ShopNhaDan/row1");
  EXPECT_TRUE(exists("nhadan01"));
  EXPECT_TRUE(building("nhadan01").checkMove);
  EXPECT_EQ(building("nhadan01").stt, 1);
}

TEST_F(Shop, DecorationsStayOnOfferAndAreNeverCounted) {
  play();
  seconds(1.1);
  const int total = store.getInt(keys::sliconnhadan) + store.getInt(keys::sliconcongdong) +
                    store.getInt(keys::sliconthuongmai) + store.getInt(keys::slicondacbiet);
  EXPECT_EQ(text("btnShop/slNew/count"), std::to_string(total));
  // The panel is opened anew for each copy, since lifting a building closes it. The copies become
  // trangtri00 and trangtri01.
  for (int k = 0; k < 2; ++k) {
    openPanel(4);
    click("ShopTrangTri/row0");
    placeAndConfirm("trangtri0" + std::to_string(k));
  }
  openPanel(4);
  EXPECT_TRUE(shown("ShopTrangTri/row0"));
  EXPECT_EQ(store.getInt("sltrangtri0"), 2);
  EXPECT_EQ(text("btnShop/slNew/count"), std::to_string(total));
  EXPECT_EQ(find("DialogShop/ChonShop4/count"), nullptr);  // its tab has no badge
}

TEST_F(Shop, BadgesCountUnlockedRowsNotYetBoughtAndHideAtZero) {
  play(1);
  seconds(1.1);
  // Level 1: one house, one community building, two commercial rows and one special row.
  EXPECT_EQ(store.getInt(keys::sliconnhadan), 1);
  EXPECT_EQ(store.getInt(keys::sliconcongdong), 1);
  EXPECT_EQ(store.getInt(keys::sliconthuongmai), 2);
  EXPECT_EQ(store.getInt(keys::slicondacbiet), 1);
  // The four counts above add up on the button: 1 + 1 + 2 + 1 = 5.
  EXPECT_EQ(text("btnShop/slNew/count"), "5");
  click("btnShop");
  EXPECT_EQ(text("DialogShop/ChonShop2/sliconthuongmai/count"), "2");
  EXPECT_TRUE(shown("DialogShop/ChonShop0/sliconnhadan"));
  for (const char* k : {keys::sliconnhadan, keys::sliconcongdong, keys::sliconthuongmai, keys::slicondacbiet})
    store.setInt(k, 0);
  // The counts were zeroed behind the shop's back, so slIcon is called to bring the badges into
  // line with the store.
  game->the<DialogShop>()->slIcon();
  EXPECT_FALSE(shown("btnShop/slNew"));
}

TEST_F(Shop, TheShopWaitsWhileABuildingIsPlaced) {
  play();
  openPanel(3);
  click("ShopNhaDacBiet/row0");
  EXPECT_EQ(store.getInt(keys::move), 2);
  EXPECT_FALSE(find("btnShop")->shown());  // the HUD makes way for the grid
  // With the button hidden there is nothing to press, so Open is called directly to show that the
  // shop itself refuses while a building is held.
  game->the<DialogShop>()->Open();
  EXPECT_FALSE(shown("DialogShop"));
}

TEST_F(Shop, DuringTheTourCloseButtonsHideAndTheShopOpensOnlyAtItsSteps) {
  startGame();  // a new game: the tour is on
  EXPECT_EQ(store.getInt(keys::huongdan), 2);
  // Opening the shop moves the tour from step 2 to 3, and choosing the special tab moves it on to
  // 4.
  click("btnShop");
  EXPECT_TRUE(shown("DialogShop"));
  EXPECT_EQ(store.getInt(keys::huongdan), 3);
  EXPECT_FALSE(shown("DialogShop/Close"));
  click("DialogShop/ChonShop3");
  EXPECT_EQ(store.getInt(keys::huongdan), 4);
  EXPECT_TRUE(shown("ShopNhaDacBiet"));
  EXPECT_FALSE(shown("ShopNhaDacBiet/DongShop3"));

  // At a step of its own the tab dialog stays shut.
  game->the<DialogShop>()->mangShop[3]->Close();
  // Step 9 is not one that opens the shop, so Open must neither show the dialog nor move the tour
  // on.
  store.setInt(keys::huongdan, 9);
  game->the<DialogShop>()->Open();
  EXPECT_FALSE(shown("DialogShop"));
  EXPECT_EQ(store.getInt(keys::huongdan), 9);
  // At each of these steps Open shows the dialog and adds one, as from 17 to 18. The dialog is
  // closed after each pass so that the next one starts from a shut shop.
  for (int step : {17, 22, 27, 32}) {
    store.setInt(keys::huongdan, step);
    game->the<DialogShop>()->Open();
    EXPECT_TRUE(shown("DialogShop")) << step;
    EXPECT_EQ(store.getInt(keys::huongdan), step + 1);
    game->the<DialogShop>()->Close();
  }
  // Decorations keep their close button.
  store.setInt(keys::huongdan, 40);
  game->the<DialogShop>()->ChonShop(4);
  EXPECT_TRUE(shown("ShopTrangTri/DongShop4"));
}

TEST_F(Shop, CountersLeaveTheTitleAndTheCloseButtonRoom) {
  play();
  // The title is centred; its longest text in either language needs the middle 560 px of the
  // panels and 440 px of the shop.
  struct Window {
    std::string path, close;
    float title;
  };
  for (const Window& w : {Window{"DialogShop/window", "Close", 440}, Window{"ShopNhaDan/window", "DongShop0", 560},
                          Window{"ShopNhaThuongMai/window", "DongShop2", 560}}) {
    SCOPED_TRACE(w.path);
    Node* win = find(w.path);
    ASSERT_NE(win, nullptr);
    const Rect close = find(w.path + "/" + w.close)->worldRect();
    const float mid = win->worldPosition().x;
    // The title's room is a strip centred on the window: a width of 560 reaches 280 px to either
    // side of mid.
    const Rect title{mid - w.title / 2, win->worldRect().y, w.title, 100};
    for (const char* box : {"txtCoinBox", "txtUsdBox"}) {
      SCOPED_TRACE(box);
      const Rect r = find(w.path + "/" + box)->worldRect();
      EXPECT_FALSE(r.overlaps(title));
      EXPECT_FALSE(r.overlaps(close));
      // Two opposite corners inside the window are enough to place the whole upright box inside
      // it.
      EXPECT_TRUE(win->worldRect().contains({r.x, r.y}) && win->worldRect().contains({r.x + r.w, r.y + r.h}));
    }
  }
}
