// The shared widgets: dialogs shown and hidden as one with the camera lock, buttons that can
// be disabled, scrolling lists, copies of template rows, bars and badges.
#include "ui/widgets/widgets.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/strip_drag.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

struct DialogProbe : ui::PlainDialog {  // opened and closed raw by the tests too
  int opened = 0;
  void Open() {
    ++opened;
    open();
  }
};

struct Widgets : GameFixture {
  void SetUp() override {
    startGame();
    leaveTutorial();
  }
  Node& overlay() { return game->scene().overlay(); }
};

}  // namespace

TEST_F(Widgets, DialogShowsDimmerAndWindowTogetherAndLocksTheCamera) {
  auto* d = ui::addDialog<DialogProbe>(*game, "DialogTest", {600, 400});
  int clicks = 0;
  ui::button(*d->window, "btnYes", {0, 100}, {200, 70}, "Yes", [&] { ++clicks; });
  frames(1);
  EXPECT_EQ(game->the<DialogProbe>(), d);  // reachable before it was ever opened
  EXPECT_FALSE(find("DialogTest")->shown());
  EXPECT_FALSE(d->dimmer->shown());
  EXPECT_FALSE(game->camera().checkCamFollow);

  d->Open();
  frames(1);
  EXPECT_TRUE(d->dimmer->shown());
  EXPECT_TRUE(d->window->shown());
  EXPECT_TRUE(game->camera().checkCamFollow);
  EXPECT_EQ(overlay().children().back().get(), &d->node());  // in front of the others
  // The dimmer takes the taps meant for the map behind it.
  EXPECT_EQ(game->input().hitTest({20, 700}), d->dimmer);
  click("DialogTest/btnYes");
  EXPECT_EQ(clicks, 1);

  d->close();
  EXPECT_FALSE(d->window->shown());
  EXPECT_FALSE(game->camera().checkCamFollow);
}

TEST_F(Widgets, ClosingDuringTheTutorialKeepsTheCameraLocked) {
  store.setInt(keys::huongdan, 5);
  auto* d = ui::addDialog<DialogProbe>(*game, "DialogTest", {600, 400});
  d->open();
  d->close();
  EXPECT_TRUE(game->camera().checkCamFollow);
}

TEST_F(Widgets, DisabledButtonSwallowsTheClick) {
  int clicks = 0;
  Node* b = ui::button(overlay(), "btnBuy", {640, 600}, {220, 72}, "Buy", [&] { ++clicks; });
  frames(1);
  ui::setEnabled(*b, false);
  EXPECT_TRUE(b->sprite->grey);
  click("btnBuy");
  EXPECT_EQ(clicks, 0);
  ui::setEnabled(*b, true);
  click("btnBuy");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui::captionOf(*b)->label->text, "Buy");
}

TEST_F(Widgets, ScrollListArrowsAndDrags) {
  auto* list = ui::ScrollList::create(overlay(), "list", {640, 400}, {500, 120}, ui::ScrollList::Axis::Horizontal,
                                      {100, 100}, 20);
  int clicks = 0;
  for (int k = 0; k < 10; ++k) ui::setAction(*list->addRow("row" + std::to_string(k)), [&] { ++clicks; });
  // A button inside a row passes its drags on too.
  Node* inner = ui::button(*list->content->child(6), "btnBuy", {0, 30}, {90, 30}, "", {});
  list->passDrags(*inner);
  frames(1);
  // 10 rows of 100 with 9 gaps of 20 and 12 of padding at both ends.
  EXPECT_FLOAT_EQ(list->maxOffset(), 1000 + 180 + 24 - 500);
  EXPECT_TRUE(list->node().clipChildren);

  list->step = 300;
  list->btnNextandPre(1);  // the strip moves left, later rows come in
  EXPECT_FLOAT_EQ(list->offset(), 300);
  list->btnNextandPre(0);
  list->btnNextandPre(0);
  EXPECT_FLOAT_EQ(list->offset(), 0);  // never before the start
  for (int k = 0; k < 5; ++k) list->btnNextandPre(1);
  EXPECT_FLOAT_EQ(list->offset(), list->maxOffset());  // nor past the end

  // Dragging a row to the right scrolls back, as a finger would.
  list->scrollTo(400);
  Node* row = list->content->child(5);
  Vec2 p = row->worldPosition();
  game->input().move(p);
  game->input().press(p);
  frames(1);
  for (int s = 1; s <= 10; ++s) {
    game->input().move(p + Vec2{15.f * s, 0});
    frames(1);
  }
  frames(10);  // the finger rests before it lets go
  game->input().release(p + Vec2{150, 0});
  frames(30);
  EXPECT_NEAR(list->offset(), 250, 1);
  EXPECT_EQ(clicks, 0);  // a drag is no click

  list->scrollTo(350);
  Vec2 q = inner->worldPosition();
  game->input().move(q);
  game->input().press(q);
  frames(1);
  for (int s = 1; s <= 10; ++s) {
    game->input().move(q + Vec2{-10.f * s, 0});
    frames(1);
  }
  game->input().release(q + Vec2{-100, 0});  // let go while moving: the strip glides on
  frames(60);
  EXPECT_GT(list->offset(), 460);
  list->scrollTo(350);
  click("list/row6");
  EXPECT_EQ(clicks, 1);

  // A vertical list: i = 0 moves the strip up, toward later rows.
  auto* v =
      ui::ScrollList::create(overlay(), "vlist", {300, 400}, {200, 300}, ui::ScrollList::Axis::Vertical, {180, 80});
  for (int k = 0; k < 8; ++k) v->addRow("row" + std::to_string(k));
  v->btnNextandPre(0);
  EXPECT_FLOAT_EQ(v->offset(), 300);
  v->btnNextandPre(1);
  EXPECT_FLOAT_EQ(v->offset(), 0);
}

TEST_F(Widgets, ListRowsFromATemplateAndClearing) {
  auto* list =
      ui::ScrollList::create(overlay(), "list", {640, 400}, {500, 120}, ui::ScrollList::Axis::Horizontal, {100, 100});
  Node* templ = list->addRow("item", false);
  ui::image(*templ, "icon", "", {0, 0}, {80, 80});
  ui::label(*templ, "txtName", "Buy", {0, 40}, {90, 20});
  templ->setActive(false);
  list->layout();
  for (const char* pic : {"emoji:1F33D", "emoji:1F955"}) {
    Node* row = list->addCopy(*templ, "row");
    row->child(0)->spriteRef().picture = pic;
  }
  ASSERT_EQ(list->content->childCount(), 3u);
  Node* first = list->content->child(1);
  EXPECT_TRUE(first->shown());
  EXPECT_EQ(first->child(0)->sprite->picture, "emoji:1F33D");
  EXPECT_EQ(first->child(1)->label->text, "Buy");
  EXPECT_EQ(templ->child(0)->sprite->picture, "");  // the template is untouched
  EXPECT_LT(first->localPosition.x, list->content->child(2)->localPosition.x);
  list->clearRows(1);
  frames(1);
  EXPECT_EQ(list->content->childCount(), 1u);
  EXPECT_FLOAT_EQ(list->maxOffset(), 0);
}

TEST_F(Widgets, PicturesBarsAndBadges) {
  Node* pic = ui::image(overlay(), "pic", "emoji:1F33D", {100, 100});
  EXPECT_EQ(pic->size, (Vec2{ui::style::emojiNative, ui::style::emojiNative}));
  pic->size = {10, 10};
  ui::setNativeSize(*pic);
  EXPECT_EQ(pic->size.x, ui::style::emojiNative);
  ui::setFill(*pic, 0.25f, FillMode::Radial);
  EXPECT_EQ(pic->sprite->fillMode, FillMode::Radial);
  EXPECT_FLOAT_EQ(pic->sprite->fill, 0.25f);

  Node* bar = ui::fillBar(overlay(), "bar", {300, 100}, {200, 20});
  ui::setBar(*bar, 0.4f);
  EXPECT_FLOAT_EQ(ui::barAmount(*bar), 0.4f);
  EXPECT_EQ(bar->child(0)->sprite->fillMode, FillMode::Horizontal);

  Node* b = ui::badge(overlay(), "badge", {400, 100});
  EXPECT_FALSE(b->active());
  ui::setBadge(*b, 3);
  EXPECT_TRUE(b->shown());
  EXPECT_EQ(b->childNamed("count")->label->text, "3");
  ui::setBadge(*b, 0);
  EXPECT_FALSE(b->active());

  Node* p = ui::panel(overlay(), "box", {500, 300}, {300, 200});
  EXPECT_EQ(p->child(0)->name(), "face");
  EXPECT_TRUE(p->sprite->raycast);
  EXPECT_EQ(game->input().hitTest({500, 300}), p);
}

namespace {

// A row whose item is lifted out of its strip by the strips' one rule.
struct LiftingRow : Behaviour {
  ui::ScrollList* list = nullptr;
  ui::StripDrag drag;
  int lifts = 0, drops = 0;
  bool wantsDrag() const override { return true; }
  void onDragBegin(const PointerEvent& e) override { drag.begin(list, e, true); }
  void onDrag(const PointerEvent& e) override {
    if (drag.move(e)) ++lifts;
  }
  void onDragEnd(const PointerEvent& e) override {
    if (drag.end(e)) ++drops;
  }
};

}  // namespace

// A drag inside the strip scrolls it; leaving it in any direction lifts the item once (and the
// strip stays where it was left); back inside before leaving is still a scroll.
TEST_F(Widgets, ARowIsLiftedOutOfItsStripOnlyOnceThePointerLeavesIt) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // after the press at (450, 400)
    bool lifted;
  };
  const Case cases[] = {
      {"sideways inside", {{600, 400}, {700, 410}}, false},
      {"out and back before leaving", {{450, 430}, {470, 400}}, false},
      {"up", {{470, 380}, {480, 200}}, true},
      {"down", {{470, 420}, {480, 600}}, true},
      {"left", {{420, 400}, {200, 400}}, true},
      {"right", {{700, 400}, {1100, 400}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* list = ui::ScrollList::create(overlay(), "strip", {640, 400}, {500, 120}, ui::ScrollList::Axis::Horizontal,
                                        {100, 100});
    LiftingRow* row = nullptr;
    for (int k = 0; k < 10; ++k) {
      Node* n = list->addRow("row" + std::to_string(k), false);
      n->area = Area{};
      auto* r = n->add<LiftingRow>();
      r->list = list;
      if (k == 0) row = r;
    }
    frames(1);
    const Vec2 press{450, 400};
    ASSERT_EQ(game->input().hitTest(press), &row->node());
    game->input().press(press);
    frames(1);
    Vec2 at = press;
    for (Vec2 to : c.path)
      for (int s = 1; s <= 10; ++s) {
        game->input().move(lerp(at, to, s / 10.f));
        frames(1);
        if (s == 10) at = to;
      }
    const float offsetAtRelease = list->offset();
    game->input().release(at);
    frames(30);
    EXPECT_EQ(row->lifts, c.lifted ? 1 : 0);
    EXPECT_EQ(row->drops, c.lifted ? 1 : 0);
    if (c.lifted) {
      EXPECT_EQ(list->offset(), offsetAtRelease);  // no glide after the lift
    }
    game->scene().destroy(&list->node());
    frames(1);
  }
}
