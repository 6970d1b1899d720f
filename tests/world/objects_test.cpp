// The layout tool of --dev: one decoration per cell the pointer crosses, named after the cell.
#include "world/objects.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {
struct LayoutTool : WorldFixture {};
}  // namespace

TEST_F(LayoutTool, PaintsOneCopyPerCellNamedAfterIt) {
  options.dev = true;
  play();
  Node* tool = find("Objects");
  ASSERT_NE(tool, nullptr);
  auto* o = tool->get<Objects>();
  click("btnVe");  // the first decoration
  click("btnVe");  // the second
  ASSERT_TRUE(o->painting());
  EXPECT_EQ(o->id, 1);
  Manager& m = manager();
  Node* a = o->ve(m.cellCentreWorld(30, 20));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "tt13020");
  EXPECT_EQ(a->worldPosition(), m.cellCentreWorld(30, 20));
  EXPECT_EQ(o->ve(m.cellCentreWorld(30, 20) + Vec2{0.1f, 0.05f}), nullptr);  // the same cell again
  EXPECT_NE(o->ve(m.cellCentreWorld(31, 20)), nullptr);
  // Lower decorations draw in front.
  EXPECT_GT(find("tt13020")->sprite->order, find("tt13120")->sprite->order);
  // Dragging across the map paints the cells under the pointer.
  Vec2 from = game->camera().worldToScreen(m.cellCentreWorld(27, 22));
  Vec2 to = game->camera().worldToScreen(m.cellCentreWorld(27, 25));
  game->input().move(from);
  game->input().press(from);
  frames(1);
  for (int s = 1; s <= 30; ++s) {
    game->input().move(lerp(from, to, static_cast<float>(s) / 30));
    frames(1);
  }
  game->input().release(to);
  frames(1);
  for (const char* name : {"tt12722", "tt12723", "tt12724", "tt12725"}) EXPECT_NE(find(name), nullptr) << name;
}

TEST_F(LayoutTool, OnlyWithDev) {
  play();
  EXPECT_EQ(find("Objects"), nullptr);
  EXPECT_EQ(find("btnVe"), nullptr);
}
