// Small visual behaviours: the press bounce of map objects, the press scale of buttons and
// the pages of a scroll list.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "ui/effects/hieu_ung_click_nha.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/scroll_snap_rect.h"
#include "ui/widgets/ui_button_scalse.h"
#include "ui/widgets/widgets.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

// Pages derives from this fixture as well, so its swipes go through the same press() as the taps
// on buildings and buttons.
struct SmallVisuals : GameFixture {
  void SetUp() override {
    startGame();
    leaveTutorial();
    frames(2);
  }
  // Presses at a screen point, holds for `held` seconds moving by `by` pixels, releases.
  void press(Vec2 at, double held, Vec2 by = {}) {
    game->input().move(at);
    game->input().press(at);
    frames(1);
    // The press frame above already counts toward the hold, so it is taken off here; the max keeps
    // at least one move frame, so even the shortest press ends exactly at `at + by`.
    int n = std::max(1, static_cast<int>(held / kFrame + 0.5) - 1);
    for (int k = 1; k <= n; ++k) {
      game->input().move(at + by * (static_cast<float>(k) / static_cast<float>(n)));
      frames(1);
    }
    game->input().release(at + by);
    // The release is handled in this frame, so a caller that checks a scale right after press()
    // sees the state one frame after letting go.
    frames(1);
  }
  // Gives the screen point at the centre of the object's tap area. The offset is in the node's own
  // units, hence the world scale; the node must exist and have an area.
  Vec2 onMap(const std::string& name) {
    Node* n = find(name);
    return game->camera().worldToScreen(n->worldPosition() + n->area->offset * n->worldScale());
  }
};

}  // namespace

// ---- the bounce of a map object ----------------------------------------------------------

TEST_F(SmallVisuals, AQuickTapBouncesTheBuildingOnceAndALongPressOrPlacingDoesNot) {
  Node* pic = find("nha_quanly/nha");
  const Vec2 rest = pic->localScale;
  struct Case {
    const char* what;
    double held;
    int move;
    bool bounces;
  };
  for (const Case& c : {Case{"a 0.15 s tap", 0.15, 1, true}, Case{"a 0.3 s press", 0.3, 1, false},
                        Case{"a tap while a building is placed", 0.15, 2, false}}) {
    store.setInt(keys::move, c.move);
    press(onMap("nha_quanly"), c.held);
    // Compares two booleans: a case without a bounce only has to differ from the squeezed scale
    // here, and the check after the wait demands the exact rest scale.
    EXPECT_EQ(pic->localScale == rest * HieuUngClickNha::kSqueeze, c.bounces) << c.what;
    seconds(0.2);
    EXPECT_EQ(pic->localScale, rest) << c.what;
  }
  // The last case leaves the key at 2, the value for placing a building.
  store.setInt(keys::move, 1);
}

TEST_F(SmallVisuals, ASecondTapDuringTheBounceDoesNotStartItAgain) {
  Node* pic = find("nha_quanly/nha");
  const Vec2 rest = pic->localScale;
  press(onMap("nha_quanly"), 0.05);
  ASSERT_EQ(pic->localScale, rest * HieuUngClickNha::kSqueeze);
  press(onMap("nha_quanly"), 0.05);  // within the 0.1 s
  // This ends past 0.1 s from the first bounce but only about 0.04 s after the second release, so
  // a bounce started again would still be squeezed.
  seconds(0.04);
  EXPECT_EQ(pic->localScale, rest) << "back on the first bounce's time";
  EXPECT_FALSE(find("nha_quanly")->get<HieuUngClickNha>()->checkClick);
}

TEST_F(SmallVisuals, BoatsAndLandParcelsBounceAsBuildingsDo) {
  // The tapped object and the node that scales can differ: a parcel squeezes its `land` child, a
  // boat squeezes itself.
  for (auto [object, picture] :
       {std::pair{"thuyen0", "thuyen0"}, std::pair{"modat00", "modat00/land"}, std::pair{"modat10", "modat10/land"}}) {
    Node* pic = find(picture);
    const Vec2 rest = pic->localScale;
    Node* n = find(object);
    // Centres the camera on the tap area, so the press lands in view wherever the object lies on
    // the map.
    game->camera().position = n->worldPosition() + n->area->offset * n->worldScale();
    frames(1);
    press(onMap(object), 0.1);
    EXPECT_EQ(pic->localScale, rest * HieuUngClickNha::kSqueeze) << object;
    seconds(0.2);
    EXPECT_EQ(pic->localScale, rest) << object;
  }
}

// ---- the press scale of a button -----------------------------------------------------------

TEST_F(SmallVisuals, AButtonDraggedAwayDoesNotFireAndComesBackAPressInPlaceFiresOnce) {
  int clicks = 0;
  Node* b = ui::button(game->scene().overlay(), "btnProbe", {640, 360}, {200, 80}, "Go", [&] { ++clicks; });
  // A rest scale other than 1 shows that the press multiplies the button's own scale: 1.5 * 0.8 =
  // 1.2.
  b->localScale = {1.5f, 1.5f};
  frames(1);
  auto* s = b->get<UIButtonScalse>();
  ASSERT_NE(s, nullptr);

  game->input().move({640, 360});
  game->input().press({640, 360});
  frames(1);
  EXPECT_EQ(b->localScale, Vec2(1.2f, 1.2f));  // 0.8 of its size while pressed
  for (int k = 1; k <= 10; ++k) {
    game->input().move({640.f + 3.f * static_cast<float>(k), 360});  // 30 px away
    frames(1);
  }
  EXPECT_TRUE(s->b_drag);
  EXPECT_EQ(b->localScale, Vec2(1.5f, 1.5f)) << "the drag brings it back";
  // At 1.5 times 200 px the button reaches 150 px to each side, so 670 is still over it: the drag
  // cancels the click, not leaving the button.
  game->input().release({670, 360});
  frames(1);
  EXPECT_EQ(clicks, 0);

  for (int k = 0; k < 3; ++k) press({640, 360}, 0.05);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(b->localScale, Vec2(1.5f, 1.5f)) << "no drift over repeated presses";
}

TEST_F(SmallVisuals, ADisableOrAHideDuringThePressReturnsTheButtonToItsRest) {
  Node* b = ui::button(game->scene().overlay(), "btnProbe", {640, 360}, {200, 80}, "Go", [] {});
  frames(1);
  for (bool hide : {false, true}) {
    game->input().move({640, 360});
    game->input().press({640, 360});
    frames(1);
    ASSERT_EQ(b->localScale, Vec2(0.8f, 0.8f));
    if (hide)
      b->setActive(false);
    else
      ui::setEnabled(*b, false);
    frames(1);
    EXPECT_EQ(b->localScale, Vec2(1, 1)) << (hide ? "hidden" : "disabled");
    // Ends the pointer's press before the button is restored, so the second round starts with a
    // fresh one.
    game->input().release({640, 360});
    frames(1);
    b->setActive(true);
    ui::setEnabled(*b, true);
  }
}

// ---- the pages of a scroll list ------------------------------------------------------------

namespace {
struct Pages : SmallVisuals {
  ui::ScrollList* list = nullptr;
  ui::ScrollSnapRect* pages = nullptr;
  // A list 400 px wide holding `rows` rows of 100 px (no gaps): four rows a page.
  void build(int rows) {
    Node& o = game->scene().overlay();
    list =
        ui::ScrollList::create(o, "pagedList", {640, 360}, {400, 120}, ui::ScrollList::Axis::Horizontal, {100, 100}, 0);
    // Without padding or gaps every page starts at a multiple of 400, which the exact offset
    // checks rely on.
    list->padding = 0;
    for (int k = 0; k < rows; ++k) list->addRow("row" + std::to_string(k));
    list->layout();
    pages = ui::ScrollSnapRect::attach(*list, o, {640, 440});
    frames(1);
  }
  // A positive `px` moves the pointer left, which raises the offset toward later pages.
  void swipe(float px, double seconds) {
    press({740, 360}, seconds, {-px, 0});
    // The parameter hides the fixture's seconds(), hence `this->`.
    this->seconds(1.5);  // the glide settles
  }
};
}  // namespace

TEST_F(Pages, AFastSwipeTurnsExactlyOnePageASlowOneSnapsToTheNearest) {
  build(16);
  ASSERT_EQ(pages->pageCount(), 4);
  // 150 px is less than half a page, so the nearest page would still be 0; the speed of the swipe
  // turns it.
  swipe(150, 0.2);
  EXPECT_EQ(pages->currentPage(), 1);
  EXPECT_FLOAT_EQ(list->offset(), 400);
  swipe(150, 0.5);  // 150 px from page 1 is nearer page 1 than page 2
  EXPECT_EQ(pages->currentPage(), 1);
  EXPECT_FLOAT_EQ(list->offset(), 400);
  // Back from 400 to 250 is still nearer page 1, so again the speed decides.
  swipe(-150, 0.2);
  EXPECT_EQ(pages->currentPage(), 0);
  EXPECT_FLOAT_EQ(list->offset(), 0);
  // The dots follow the page.
  EXPECT_EQ(find("pagedListPages/page0")->sprite->tint, ui::style::gold);
}

TEST_F(Pages, AListWithNoPagesYetDoesNothingAndCountsThemWhenRowsCome) {
  build(0);
  EXPECT_EQ(pages->pageCount(), 0);
  pages->NextScreen();
  swipe(150, 0.2);
  EXPECT_FLOAT_EQ(list->offset(), 0);
  for (int k = 0; k < 10; ++k) list->addRow("row" + std::to_string(k));
  list->layout();
  EXPECT_EQ(pages->pageCount(), 3);  // 0, 400 and the end at 600
  pages->NextScreen();
  // No frame runs between the two calls, so the second must count from the page the first is
  // heading for, not from the offset still gliding there.
  pages->NextScreen();
  seconds(1.5);
  EXPECT_FLOAT_EQ(list->offset(), 600);
}

// ---- the safe area ----------------------------------------------------------------------

namespace {
// `area` can be changed while the game runs, and the game is expected to pick it up on the next
// frame.
struct NotchedDevice : FixedDevice {
  Rect area{0, 0, 1280, 720};
  Rect safeArea() const override { return area; }
};
// Kept apart from SmallVisuals because the test builds its own Game around the notched device.
struct SafeArea : GameFixture {};
}  // namespace

TEST_F(SafeArea, TheHudFitsInsideTheSafeAreaAndFollowsItWhenItChanges) {
  NotchedDevice notched;
  game = std::make_unique<Game>(store, clock, notched, options);
  game->setInstance<const Content>(&farmisle::testing::shippedContent());
  game->setInstance<const Texts>(&farmisle::testing::shippedTranslations());
  game->loadSceneNow(kPlaySceneName, buildPlayScene);
  frames(1);
  Node* gui = find("GUI");
  const Vec2 shop = find("btnShop")->worldPosition();
  EXPECT_EQ(gui->localScale, Vec2(1, 1)) << "the whole window: nothing moves";
  notched.area = {64, 0, 1152, 720};  // a notch on each side
  frames(1);
  // 1152 / 1280 = 0.9.
  EXPECT_FLOAT_EQ(gui->localScale.x, 0.9f);
  Vec2 moved = find("btnShop")->worldPosition();
  EXPECT_GE(moved.x, 64.f);
  // A mere shift would put the button at shop.x + 64; shrinking to 0.9 as well leaves it short of
  // that.
  EXPECT_LT(moved.x, shop.x + 64.f);
  notched.area = {0, 0, 1280, 720};
  frames(1);
  // Exact equality: going back to the full window must leave no remainder of the earlier fit.
  EXPECT_EQ(find("btnShop")->worldPosition(), shop);
  // `notched` is a local that the game uses, while `game` belongs to the fixture and would outlive
  // it, so the game has to go first.
  game->close();
  game.reset();
}
