// How the island meets the eye and the finger: the camera keeps over the island at every zoom,
// and a tap reaches the object drawn in front at the pointer, hidden objects included.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/emoji_shapes.h"
#include "world/island_setup.h"
#include "world/see_through.h"
#include "world_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct IslandView : WorldFixture {
  // The cell under a map point, as fractions of cells.
  Vec2 cellAt(Vec2 world) {
    Vec2 p = world - manager().node().worldPosition();
    Vec2 a = manager().NodeToLocalPos(1, 0), b = manager().NodeToLocalPos(0, 1);
    float det = a.x * b.y - a.y * b.x;
    return {(p.x * b.y - p.y * b.x) / det, (a.x * p.y - a.y * p.x) / det};
  }
  // The cell under the view's centre.
  Vec2 centreCell() { return cellAt(game->camera().position); }
  // How much of the screen shows the island's land (cells 5 to 59 each way), sampled on a grid.
  float landSeen() {
    int land = 0, all = 0;
    for (float y = 10; y < kScreenHeight; y += 20)
      for (float x = 10; x < kScreenWidth; x += 20, ++all) {
        Vec2 c = cellAt(game->camera().screenToWorld({x, y}));
        if (c.x >= 5 && c.x < 60 && c.y >= 5 && c.y < 60) ++land;
      }
    return static_cast<float>(land) / static_cast<float>(all);
  }
};

}  // namespace

// Dragged as far as a finger goes in every direction, at the widest, the opening and the
// closest zoom, the view's centre stays over the island or the strip of water at its coast.
TEST_F(IslandView, TheCameraStaysOverTheIslandAtEveryZoom) {
  play();
  Camera& cam = game->camera();
  const float lo = 5 - 3.01f, hi = 59 + 1 + 3.01f;  // land is cells 5 to 59, the coast's strip 3
  for (float zoom : {cam.minZoom, 30.f, cam.maxZoom})
    for (Vec2 dir :
         {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
      SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " towards " << dir.x << "," << dir.y);
      cam.zoom = zoom;
      for (int i = 0; i < 40; ++i) cam.pan(dir * 600);
      Vec2 c = centreCell();
      EXPECT_GE(c.x, lo);
      EXPECT_LE(c.x, hi);
      EXPECT_GE(c.y, lo);
      EXPECT_LE(c.y, hi);
    }
  // A glide towards the open sea stops at the same edge.
  cam.zoom = cam.maxZoom;
  manager().MoveCam(manager().node().worldPosition() + manager().NodeToLocalPos(-20, -20));
  seconds(1);
  Vec2 c = centreCell();
  EXPECT_GE(c.x, lo);
  EXPECT_GE(c.y, lo);
}

// At the widest zoom, dragged as far as a finger goes towards each corner of the island's
// diamond (the screen's left, right, top and bottom), most of the screen is still land; and
// towards an edge the coast is in sight.
TEST_F(IslandView, AtTheWidestZoomEachCornerOfTheIslandShowsMostlyLand) {
  play();
  Camera& cam = game->camera();
  for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
    SCOPED_TRACE(::testing::Message() << "towards " << dir.x << "," << dir.y);
    cam.zoom = cam.minZoom;
    for (int i = 0; i < 40; ++i) cam.pan(dir * 600);
    EXPECT_GT(landSeen(), 0.5f);
  }
  for (Vec2 dir : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
    SCOPED_TRACE(::testing::Message() << "towards " << dir.x << "," << dir.y);
    cam.zoom = cam.minZoom;
    for (int i = 0; i < 40; ++i) cam.pan(dir * 600);
    EXPECT_LT(landSeen(), 0.9f);
  }
}

namespace {

// The warehouse (cells 31-34 x 15-18) with a finished hut in front of it and a field plot
// behind it, as a player's save has them.
struct Neighbours : IslandView {
  Vec2 hutCorner, plotCorner;
  void SetUp() override {
    play();
    hutCorner = manager().cellCornerWorld(31, 13);
    plotCorner = manager().cellCornerWorld(33, 19);
    store.setInt(keys::slnha(BuildingCategory::NhaDan, 0), 1);
    store.setFloat(keys::x("nhadan00"), hutCorner.x);
    store.setFloat(keys::y("nhadan00"), hutCorner.y);
    store.setInt(keys::slnha(BuildingCategory::NhaDacBiet, 0), 3);
    store.setFloat(keys::x("nhadacbiet02"), plotCorner.x);
    store.setFloat(keys::y("nhadacbiet02"), plotCorner.y);
    startGame();
    game->camera().zoom = 40;
    game->camera().position = manager().cellCentreWorld(33, 17);
  }
  // The building a press at a map point reaches.
  std::string pressed(Vec2 world) {
    Node* hit = game->input().hitTest(game->camera().worldToScreen(world));
    for (Node* n = hit; n; n = n->parent())
      if (n->get<GridObject>()) return n->name();
    return hit ? hit->path() : "nothing";
  }
  Vec2 cellMiddle(int nx, int nz) { return manager().cellCentreWorld(nx, nz); }
};

}  // namespace

// The plot's cells lie under the warehouse's picture, the hut's roof over the warehouse's
// cells: each press goes to what the player sees there. (Without the pictures' outlines a
// building's whole picture box takes presses.)
TEST_F(Neighbours, APressReachesTheObjectInFrontAndAHiddenObjectOnItsOwnCells) {
  Node* pic = find("WareHouse/nha/pic");
  Rect picture = Rect::centred(pic->worldPosition(), pic->size);
  ASSERT_TRUE(picture.contains(cellMiddle(33, 19)));  // the plot is hidden by the picture
  Node* hut = find("nhadan00/nha/pic");
  Vec2 roof = hut->worldPosition() + Vec2{0, hut->size.y * 0.3f};
  ASSERT_TRUE(find("WareHouse")->ground.moved(find("WareHouse")->worldPosition()).contains(roof));

  struct Case {
    const char* what;
    Vec2 at;
    const char* expected;
  };
  for (Case c : {Case{"the plot's cells behind the warehouse", cellMiddle(33, 19), "nhadacbiet02"},
                 Case{"the plot's other cell", cellMiddle(34, 20), "nhadacbiet02"},
                 Case{"the hut's roof over the warehouse's cells", roof, "nhadan00"},
                 Case{"the hut's own cells", cellMiddle(31, 13), "nhadan00"},
                 Case{"the warehouse's cells", cellMiddle(31, 18), "WareHouse"},
                 Case{"the warehouse's roof over free grass", picture.centre() + Vec2{-2.5f, 3}, "WareHouse"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pressed(c.at), c.expected);
  }
}

// With the emoji's outlines, a building takes presses only where its picture is seen: the
// empty corner of the hut's picture box shows the warehouse's wall and reaches the warehouse,
// the empty sky over the warehouse's roof reaches nothing, and a tower standing behind the
// warehouse is tapped where it rises into the empty corner of the warehouse's box.
TEST_F(Neighbours, APictureTakesPressesWhereItIsSeenNotAcrossItsBox) {
  EmojiShapes shapes;
  const Vec2 towerCorner = manager().cellCornerWorld(34, 21);
  const std::string tower = keys::buildingName(BuildingCategory::TrangTri, 13, 0);
  store.setInt(keys::slnha(BuildingCategory::TrangTri, 13), 1);
  store.setFloat(keys::x(tower), towerCorner.x);
  store.setFloat(keys::y(tower), towerCorner.y);
  startGame();
  game->camera().zoom = 40;
  game->camera().position = manager().cellCentreWorld(33, 17);
  game->setInstance<PictureShapes>(&shapes);
  ASSERT_EQ(find(tower + "/nha/pic")->sprite->picture, "emoji:1F5FC");

  // A point of a picture by fractions of its box from the top-left corner.
  auto inBox = [&](const char* path, float u, float v) {
    Rect r = find(path)->worldRect();
    return Vec2{r.x + r.w * u, r.y + r.h * (1 - v)};
  };
  auto seenOn = [&](const Node& p, Vec2 w) {
    Rect r = p.worldRect();
    return p.shown() && p.sprite && !p.sprite->picture.empty() && r.contains(w) &&
           shapes.covers(p.sprite->picture, {r.w, r.h}, {(w.x - r.x) / r.w, (r.y + r.h - w.y) / r.h});
  };
  auto seen = [&](const std::string& path, Vec2 w) { return seenOn(*find(path), w); };
  // Whether any picture of the warehouse (the roof's fan and the sign too) is seen at w.
  std::function<bool(const Node&, Vec2)> anyOf = [&](const Node& n, Vec2 w) {
    if (seenOn(n, w)) return true;
    for (const auto& c : n.children())
      if (anyOf(*c, w)) return true;
    return false;
  };
  const Vec2 hutCornerOverWall = inBox("nhadan00/nha/pic", 0.02f, 0.03f);
  ASSERT_FALSE(seen("nhadan00/nha/pic", hutCornerOverWall));
  ASSERT_TRUE(seen("WareHouse/nha/pic", hutCornerOverWall));
  const Vec2 skyOverRoof = inBox("WareHouse/nha/pic", 0.3f, 0.03f);
  ASSERT_FALSE(anyOf(*find("WareHouse"), skyOverRoof));
  EXPECT_EQ(pressed(hutCornerOverWall), "WareHouse");
  EXPECT_NE(pressed(skyOverRoof), "WareHouse");
  // The tower's top peeks out beside the warehouse's roof.
  std::optional<Vec2> peek;
  for (float v = 0.01f; v < 0.5f && !peek; v += 0.01f)
    for (float u = 0.01f; u < 0.5f && !peek; u += 0.01f) {
      Vec2 w = inBox("WareHouse/nha/pic", u, v);
      if (seen(tower + "/nha/pic", w) && !anyOf(*find("WareHouse"), w)) peek = w;
    }
  ASSERT_TRUE(peek.has_value());
  EXPECT_EQ(pressed(*peek), tower);
  // The earlier cases hold with the outlines too.
  EXPECT_EQ(pressed(cellMiddle(33, 19)), "nhadacbiet02");
  EXPECT_EQ(pressed(cellMiddle(31, 13)), "nhadan00");
  EXPECT_EQ(pressed(cellMiddle(31, 18)), "WareHouse");
}

// What the press reaches is what the tap does: the plot behind the warehouse opens the seed
// bar, not the warehouse, and a one-second hold lifts it.
TEST_F(Neighbours, AHiddenPlotCanBeLiftedAndTapped) {
  auto at = [&] { return game->camera().worldToScreen(cellMiddle(33, 19)); };
  game->input().move(at());
  game->input().press(at());
  seconds(1.2);
  EXPECT_TRUE(building("nhadacbiet02").checkMove);
  game->input().release(at());
  frames(1);
  click("DialogMove/btnNo");
  game->input().move(at());
  game->input().press(at());
  frames(2);
  game->input().release(at());
  seconds(0.5);
  EXPECT_TRUE(find("DialogHatGiong/strip")->shown());
  EXPECT_FALSE(find("DialogKho")->shown());
}

// A tapped plot behind the warehouse stays in sight: the warehouse's pictures turn translucent
// while the plot is selected, the hut (smaller, and not over the plot) keeps solid, and a tap
// on open grass brings the warehouse back. Tapping the warehouse fades nothing.
TEST_F(Neighbours, AHiddenPlotTappedSeesThroughTheWarehouse) {
  auto alpha = [&](const char* path) { return static_cast<int>(find(path)->sprite->tint.a); };
  auto tap = [&](Vec2 world) {
    Vec2 at = game->camera().worldToScreen(world);
    game->input().move(at);
    game->input().press(at);
    frames(2);
    game->input().release(at);
    seconds(0.5);
  };
  ASSERT_EQ(alpha("WareHouse/nha/pic"), 255);
  tap(cellMiddle(33, 19));
  ASSERT_TRUE(find("DialogHatGiong/strip")->shown());
  EXPECT_EQ(alpha("WareHouse/nha/pic"), SeeThrough::kAlpha);
  EXPECT_EQ(alpha("WareHouse/NhaKho/sign"), SeeThrough::kAlpha);
  EXPECT_EQ(alpha("nhadan00/nha/pic"), 255);
  EXPECT_EQ(alpha("nhadacbiet02/nha/pic"), 255);
  // A tap beside the bar only closes it (the bar's backdrop takes it); the plot stays
  // selected, and dragging the map about keeps it so.
  tap(cellMiddle(37, 12));
  ASSERT_FALSE(find("DialogHatGiong/strip")->shown());
  EXPECT_EQ(alpha("WareHouse/nha/pic"), SeeThrough::kAlpha);
  Vec2 from = game->camera().worldToScreen(cellMiddle(37, 12));
  ASSERT_EQ(game->input().hitTest(from), nullptr);
  game->input().press(from);
  for (int i = 1; i <= 5; ++i) {
    game->input().move(from + Vec2{8.f * i, 0});
    frames(1);
  }
  game->input().release(from + Vec2{40, 0});
  frames(2);
  EXPECT_EQ(alpha("WareHouse/nha/pic"), SeeThrough::kAlpha);
  tap(cellMiddle(37, 12));  // open grass
  EXPECT_EQ(alpha("WareHouse/nha/pic"), 255);
  EXPECT_EQ(alpha("WareHouse/NhaKho/sign"), 255);
  tap(cellMiddle(31, 18));
  ASSERT_TRUE(find("DialogKho")->shown());
  EXPECT_EQ(alpha("nhadan00/nha/pic"), 255);
  EXPECT_EQ(alpha("WareHouse/nha/pic"), 255);
}

// A plot lifted behind the warehouse shows through it while it is there, and the warehouse
// comes back solid once the plot is dragged out from behind it.
TEST_F(Neighbours, APlotPlacedBehindTheWarehouseSeesThroughIt) {
  auto alpha = [&] { return static_cast<int>(find("WareHouse/nha/pic")->sprite->tint.a); };
  Vec2 at = game->camera().worldToScreen(cellMiddle(33, 19));
  game->input().move(at);
  game->input().press(at);
  seconds(1.2);
  ASSERT_TRUE(building("nhadacbiet02").checkMove);
  EXPECT_EQ(alpha(), SeeThrough::kAlpha);
  game->input().release(at);
  frames(2);
  EXPECT_EQ(alpha(), SeeThrough::kAlpha);
  dragTo("nhadacbiet02", {37, 12});
  frames(2);
  ASSERT_TRUE(building("nhadacbiet02").checkMove);
  EXPECT_EQ(alpha(), 255);
}

// A hut bought and dragged behind the warehouse shows through it; cancelling the purchase
// brings the warehouse back solid at once.
TEST_F(Neighbours, ACancelledPurchaseLeavesNothingSeenThrough) {
  auto alpha = [&] { return static_cast<int>(find("WareHouse/nha/pic")->sprite->tint.a); };
  GridObject* hut = buy(0, 0);
  ASSERT_NE(hut, nullptr);
  const std::string name = hut->node().name();
  dragTo(name, {33, 19});
  frames(2);
  EXPECT_EQ(alpha(), SeeThrough::kAlpha);
  click("DialogMove/btnNo");
  frames(2);
  EXPECT_FALSE(exists(name));
  EXPECT_EQ(alpha(), 255);
}
