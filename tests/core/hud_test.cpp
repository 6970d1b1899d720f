// The HUD as a player sees it, and the development panel.
#include <gtest/gtest.h>

#include <functional>

#include "core/content/picture_id.h"
#include "core/content/truetype_cmap.h"
#include "inventory/dialog_nha_kho.h"
#include "shop/dialog_shop.h"
#include "shop/shop_panel.h"
#include "support/game_fixture.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

struct Hud : GameFixture {};

// Walks the tree depth first and appends emoji pictures in visiting order, duplicates included. It
// does not look at shown(), so pictures on hidden nodes are gathered too.
void collect(const Node& n, std::vector<std::string>& out) {
  if (n.sprite && n.sprite->picture.starts_with("emoji:")) out.push_back(n.sprite->picture);
  for (auto& c : n.children()) collect(*c, out);
}

}  // namespace

TEST_F(Hud, CountersOfANewGameUnderGui) {
  startGame();
  struct {
    const char* path;
    const char* text;
  } counters[] = {
      {"GUI/txtMoney", "2000"}, {"GUI/txtCoin", "100"}, {"GUI/txtPeople", "5/40"},
      {"GUI/txtExp", "0/10"},   {"GUI/txtLevel", "1"},
  };
  // The ASSERT leaves the test when a node is missing, because the lines after it dereference n.
  for (auto& c : counters) {
    Node* n = find(c.path);
    ASSERT_NE(n, nullptr) << c.path;
    EXPECT_TRUE(n->shown()) << c.path;
    EXPECT_EQ(n->label->text, c.text) << c.path;
  }
  for (const char* name : {"imgExp", "imgUsd", "imgCoin", "iconKho", "SLKHO", "imgFill"})
    EXPECT_NE(find(std::string("GUI/") + name), nullptr) << name;
  EXPECT_EQ(manager().imgFill->name(), "imgFill");
  // Experience stands at 0/10, so the bar starts empty.
  EXPECT_FLOAT_EQ(manager().imgFill->sprite->fill, 0);
  EXPECT_FALSE(find("dialogLenLV")->shown());
  EXPECT_FALSE(find("NhanVattalk")->shown());
  EXPECT_FALSE(find("NhanVattalk2")->shown());
  // Here options.dev is not set and the panel must not exist at all, whereas the dialogs above
  // exist and are merely hidden.
  EXPECT_EQ(find("DevPanel"), nullptr);
}

TEST_F(Hud, EveryEmojiOfTheOverlayIsInTheFont) {
  options.dev = true;
  startGame();
  std::set<char32_t> font = fonttest::readCmapCodePoints("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
  ASSERT_FALSE(font.empty());
  std::vector<std::string> pictures;
  collect(game->scene().overlay(), pictures);
  for (const char* p : {"emoji:2B50", "emoji:1FA99", "emoji:1F4B5", "emoji:2728"}) pictures.push_back(p);
  // Four pictures were added by hand, so more than eight means the walk found at least five.
  // Without this check a walk that found nothing would go unnoticed.
  ASSERT_GT(pictures.size(), 8u);
  for (const auto& id : pictures) {
    auto pic = parsePictureId(id);
    ASSERT_TRUE(pic) << id;
    for (char32_t cp : pic->codePoints) {
      // The variation selector and the zero width joiner modify or join their neighbours and have
      // no picture of their own, so the font need not list them.
      if (cp == 0xFE0F || cp == 0x200D) continue;
      EXPECT_TRUE(font.count(cp)) << id;
    }
  }
}

TEST_F(Hud, DevelopmentPanelLevelsUp) {
  options.dev = true;
  startGame();
  leaveTutorial();
  ASSERT_TRUE(find("DevPanel")->shown());
  click("DevPanel/tangcap");
  // A new game starts at level 1, so one click must store 2 and open the dialog showing the same
  // number.
  EXPECT_EQ(store.getInt(keys::level), 2);
  EXPECT_TRUE(find("dialogLenLV")->shown());
  EXPECT_EQ(find("dialogLenLV/txtLv")->label->text, "Level 2");
}

// The close buttons of the windows that reach up to the HUD (the warehouse, the shop's
// panels) lie inside them, clear of every HUD counter and button.
TEST_F(Hud, CloseButtonsOfWindowsReachingItStayInsideThemAndOffIt) {
  startGame();
  leaveTutorial();
  startGame();
  game->the<DialogNhaKho>()->Open();
  game->the<DialogShop>()->mangShop[0]->Open();
  // Both windows are opened before this frame runs, and the rectangles are read after it.
  frames(1);
  for (auto [window, cross] :
       {std::pair{"DialogKho/window", "DialogKho/Close"}, std::pair{"ShopNhaDan/window", "ShopNhaDan/DongShop0"}}) {
    SCOPED_TRACE(cross);
    Rect close = find(cross)->worldRect(), win = find(window)->worldRect();
    // Two opposite corners are enough for upright rectangles: if both lie in the window, so does
    // the whole button.
    EXPECT_TRUE(win.contains({close.x, close.y}) && win.contains({close.x + close.w, close.y + close.h}));
    for (const char* hud : {"GUI/moneyBox", "GUI/coinBox", "GUI/peopleBox", "GUI/khoBox", "GUI/expBar", "btnSetting"}) {
      SCOPED_TRACE(hud);
      ASSERT_NE(find(hud), nullptr);
      EXPECT_FALSE(close.overlaps(find(hud)->worldRect()));
    }
  }
}
