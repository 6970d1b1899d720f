// The software renderer keeping its screen between frames: a frame where nothing changed draws
// nothing, a change draws again the node's rectangle (and where it was), and what is on the
// screen is always what a whole frame draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/dirty_region.h"
#include "app/renderer.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"
#include "support/software_screen.h"

using namespace farmisle;

namespace {

// Two screens show the same game: a test draws on `kept`, changes a node, draws again, then
// differs() draws the same state on `whole` as the reference. Only `whole` is opened by hand.
// Nothing may change the game between the last kept.draw() and differs(), or the two screens show
// different states.
struct Kept : ::testing::Test {
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game{store, clock, device, GameOptions{1}};
  farmisle::testing::SoftwareScreen kept, whole;

  void SetUp() override {
    game.loadSceneNow("test", nullptr);
    whole.open(1280, 720, false);
  }
  void TearDown() override { game.close(); }

  // `pos` is relative to the parent and marks the box's centre. Under the overlay, sizes are
  // logical pixels; under the world they are map units, scaled by the camera's zoom.
  Node* box(Node& parent, const char* name, Vec2 pos, Vec2 size, Color tint, const char* picture = "shape:rect") {
    Node* n = parent.addChild(name);
    n->localPosition = pos;
    n->size = size;
    n->spriteRef().picture = picture;
    n->sprite->tint = tint;
    return n;
  }
  // The pixels of an overlay node's rectangle (logical pixels are output pixels here).
  static SDL_Rect pixelsOf(const Node& n) {
    // A box at {300, 300} of size {200, 120} gives {200, 240, 200, 120}. The casts drop fractions,
    // which loses nothing for the whole-numbered boxes measured here.
    Rect r = n.worldRect();
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
  }
  // True on any overlap with a redrawn rectangle; rectangles that merely share an edge do not
  // count.
  bool changed(const SDL_Rect& r) const {
    for (const SDL_Rect& c : kept.renderer->changedRects()) {
      SDL_Rect out;
      if (SDL_IntersectRect(&c, &r, &out)) return true;
    }
    return false;
  }
  // Several redrawn rectangles may cover `r` together though none contains it alone, so they are
  // joined in a region first. The region works in tiles, so the answer is exact to a tile, not to
  // a pixel.
  bool changedAllOf(const SDL_Rect& r) const {
    DirtyRegion d;
    d.reset(1280, 720);
    for (const SDL_Rect& c : kept.renderer->changedRects()) d.add(c);
    return d.covers(r);
  }
  // The first pixel where the kept screen and a whole frame differ, or "".
  std::string differs() {
    whole.draw(game);
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) {
        Color a = kept.pixel(x, y), b = whole.pixel(x, y);
        // Alpha is not compared, only the visible colour.
        if (a.r != b.r || a.g != b.g || a.b != b.b) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    return "";
  }
};

constexpr Color kRed{220, 40, 40, 255}, kBlue{40, 60, 220, 255}, kGlass{250, 250, 250, 120};

TEST_F(Kept, AFrameWithNothingChangedDrawsNothing) {
  Node& o = game.scene().overlay();
  box(o, "a", {300, 300}, {200, 120}, kRed);
  // Translucent and overlapping "a": glass blended a second time onto kept pixels would come out
  // paler, and differs() would find it.
  box(o, "glass", {340, 320}, {200, 200}, kGlass);
  Node& w = game.scene().world();
  box(w, "tile", {0, 0}, {4, 4}, kBlue, "shape:tile");
  const Renderer::Stats& first = kept.draw(game);
  EXPECT_TRUE(kept.renderer->changedAll());
  // draw() returns a reference, so these numbers are read before the next draw can replace them.
  EXPECT_GT(first.drawn, 0);
  const Renderer::Stats& again = kept.draw(game);
  EXPECT_FALSE(kept.renderer->changedAll());
  EXPECT_TRUE(kept.renderer->changedRects().empty());
  EXPECT_EQ(again.drawn, 0);
  EXPECT_EQ(again.redrawnPixels, 0);
  EXPECT_EQ(again.painterRounds, 0);
  // The nodes are still listed, so the zeros above come from finding no change and not from an
  // empty scene.
  EXPECT_GT(again.listed, 0);
  EXPECT_EQ(differs(), "");
}

TEST_F(Kept, AChangedNodeDrawsItsRectangleAgainAndWhereItWas) {
  struct Case {
    const char* what;
    std::function<void(Node& a, Node& b)> change;
    bool movesA;
  };
  const Case cases[] = {
      {"moved",
       [](Node& a, Node&) {
         // The new rectangle, x 600 to 800, is clear of the old one, x 200 to 400, so both places
         // need drawing.
         a.localPosition = {700, 420};
       },
       true},
      {"re-tinted", [](Node& a, Node&) { a.sprite->tint = kBlue; }, false},
      {"hidden", [](Node& a, Node&) { a.setActive(false); }, false},
      {"drawn over its neighbour", [](Node& a, Node&) { a.setSiblingIndex(5); }, false},
      {"its picture changed", [](Node& a, Node&) { a.sprite->picture = "shape:circle"; }, false},
      {"its text changed", [](Node&, Node& b) { b.label->text = "later"; }, false},
      {"scaled",
       [](Node& a, Node&) {
         // 200 x 120 grows to 300 x 180 around the same centre, past the old rectangle, hence
         // movesA.
         a.localScale = {1.5f, 1.5f};
       },
       true},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so a hidden or re-ordered node does not carry over into the
    // next.
    game.loadSceneNow("test", nullptr);
    Node& o = game.scene().overlay();
    Node* a = box(o, "a", {300, 300}, {200, 120}, kRed);
    Node* b = box(o, "b", {380, 330}, {160, 80}, kGlass);
    b->labelRef().text = "sooner";
    b->label->size = 24;
    Node* far = box(o, "far", {1100, 100}, {60, 60}, kBlue);
    kept.draw(game);
    // The second draw settles the new scene; what the third one redraws then comes from `change`
    // alone.
    kept.draw(game);
    // Measured before the change, because `a` may move; `b` and `far` stay put in all cases.
    const SDL_Rect before = pixelsOf(*a), label = pixelsOf(*b), away = pixelsOf(*far);
    c.change(*a, *b);
    const Renderer::Stats& s = kept.draw(game);
    EXPECT_FALSE(kept.renderer->changedAll()) << c.what;
    EXPECT_GT(s.drawn, 0) << c.what;
    // This case changes `b`, not `a`, and letters need not fill their box, so a touch on the
    // label's rectangle is enough. The test matches the case's name: rename both together.
    if (std::string(c.what) == "its text changed") {
      EXPECT_TRUE(changed(label)) << c.what;
    } else {
      EXPECT_TRUE(changedAllOf(before)) << c.what << ": where it was";
      if (c.movesA) {
        EXPECT_TRUE(changedAllOf(pixelsOf(*a))) << c.what << ": where it is";
      }
    }
    EXPECT_FALSE(changed(away)) << c.what << ": a node that did not change";
    // The limit is 460,800 pixels; the largest change here, the scaled box, covers 54,000.
    EXPECT_LT(s.redrawnPixels, 1280 * 720 / 2) << c.what;
    EXPECT_EQ(differs(), "") << c.what;
  }
}

// What the window's rate follows: a picture moving or changing is motion; a text changing (a
// countdown's second) and anything under an ambient node (a gear turning, a town car wandering)
// are drawn where they changed but need no full rate.
TEST_F(Kept, TextsAndAmbientNodesChangeWithoutMotion) {
  struct Case {
    const char* what;
    std::function<void(Node& a, Node& b, Node& gear, Node& car)> change;
    bool motion;
  };
  const Case cases[] = {
      {"a picture moved", [](Node& a, Node&, Node&, Node&) { a.localPosition.x += 30; }, true},
      {"a picture re-tinted", [](Node& a, Node&, Node&, Node&) { a.sprite->tint = kBlue; }, true},
      {"a text changed", [](Node&, Node& b, Node&, Node&) { b.label->text = "0:59"; }, false},
      {"an ambient overlay node turned", [](Node&, Node&, Node& gear, Node&) { gear.child(0)->localPosition.x += 9; },
       false},
      {"an ambient map object drove", [](Node&, Node&, Node&, Node& car) { car.localPosition.x += 0.3f; }, false},
  };
  for (const Case& c : cases) {
    game.loadSceneNow("test", nullptr);
    Camera& cam = game.camera();
    cam.position = {0, 0};
    cam.zoom = 40;
    Node& w = game.scene().world();
    box(w, "ground", {0, 0}, {20, 20}, {90, 170, 80, 255}, "shape:tile");
    Node* car = box(w, "car", {-3, 0}, {1, 1}, kRed, "shape:circle");
    // At zoom 40 the car is 40 pixels wide around x = 520, and its 0.3 step is 12 pixels, so it
    // stays clear of `a` and `b`.
    car->ambient = true;
    Node& o = game.scene().overlay();
    Node* a = box(o, "a", {300, 300}, {200, 120}, kRed);
    Node* b = box(o, "b", {380, 330}, {160, 80}, kGlass);
    b->labelRef().text = "1:00";
    b->label->size = 24;
    Node* gear = box(o, "gear", {900, 200}, {100, 100}, kGlass, "shape:circle");
    // The flag is on the gear while the case moves its child, so this also checks that ambient
    // holds for a whole subtree.
    gear->ambient = true;
    box(*gear, "tooth", {0, 40}, {20, 20}, kBlue, "shape:circle");
    kept.draw(game);
    kept.draw(game);
    EXPECT_FALSE(kept.renderer->motion()) << c.what << ": nothing changed yet";
    c.change(*a, *b, *gear, *car);
    const Renderer::Stats& s = kept.draw(game);
    // Without this, a frame that missed the change altogether would pass the cases expecting no
    // motion.
    EXPECT_GT(s.redrawnPixels, 0) << c.what;
    EXPECT_EQ(kept.renderer->motion(), c.motion) << c.what;
    EXPECT_EQ(differs(), "") << c.what;
  }
}

TEST_F(Kept, TheMapRedrawsWhereAnObjectDrove) {
  Camera& cam = game.camera();
  cam.position = {0, 0};
  cam.zoom = 40;
  Node& w = game.scene().world();
  box(w, "ground", {0, 0}, {20, 20}, {90, 170, 80, 255}, "shape:tile");
  Node* car = box(w, "car", {-3, 0}, {1, 1}, kRed, "shape:circle");
  car->sprite->order = 100;
  Node& o = game.scene().overlay();
  box(o, "hud", {640, 40}, {400, 60}, kGlass, "shape:panel");
  kept.draw(game);
  for (int step = 0; step < 6; ++step) {
    // 0.4 units at zoom 40 is 16 pixels, less than the car's width, so the old and new places
    // overlap.
    car->localPosition.x += 0.4f;
    const Renderer::Stats& s = kept.draw(game);
    EXPECT_FALSE(kept.renderer->changedAll());
    // The limit is 46,080 pixels; the car's old and new places together span about 56 x 40.
    EXPECT_LT(s.redrawnPixels, 1280 * 720 / 20);
    EXPECT_EQ(differs(), "") << "step " << step;
  }
  cam.position.x += 0.5f;  // the camera moved: everything
  kept.draw(game);
  EXPECT_TRUE(kept.renderer->changedAll());
  EXPECT_EQ(differs(), "");
}

TEST(DirtyRegion, TilesComeBackAsDisjointRectanglesCoveringThem) {
  DirtyRegion d;
  // Neither side is a multiple of the 8-pixel tile: the last column is 4 pixels wide and the last
  // row 2 high, so edge tiles must be cut to the region.
  d.reset(100, 50);
  EXPECT_TRUE(d.empty());
  d.add({3, 3, 4, 4});     // one tile
  d.add({20, 0, 30, 20});  // overlapping rows of tiles
  d.add({40, 10, 30, 30});
  d.add({95, 45, 20, 20});  // over the edge: clipped
  d.add({-10, -10, 5, 5});  // off the screen: nothing
  EXPECT_TRUE(d.touches({0, 0, 1, 1}));
  // The first rectangle fills only the tile from 0 to 8; this one starts in the next.
  EXPECT_FALSE(d.touches({9, 9, 5, 5}));
  // x = 20 rounds down to the tile at 16, and the 20 rows round up to 24, so this area is all in.
  EXPECT_TRUE(d.covers({16, 0, 32, 16}));
  EXPECT_FALSE(d.covers({8, 0, 16, 8}));  // the tile left of the second rectangle is not in
  int64_t area = 0;
  const auto& rects = d.rects();
  for (size_t i = 0; i < rects.size(); ++i) {
    area += static_cast<int64_t>(rects[i].w) * rects[i].h;
    EXPECT_GE(rects[i].x, 0);
    EXPECT_LE(rects[i].x + rects[i].w, 100);
    EXPECT_LE(rects[i].y + rects[i].h, 50);
    for (size_t j = i + 1; j < rects.size(); ++j) {
      SDL_Rect out;
      EXPECT_FALSE(SDL_IntersectRect(&rects[i], &rects[j], &out)) << i << " and " << j;
    }
  }
  // Tiles added twice, as where the second and third rectangles overlap, must count once in both
  // sums.
  EXPECT_EQ(area, d.pixels());
  // Every pixel of a tile added is in one rectangle, and no other.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) {
      int in = 0;
      for (const SDL_Rect& r : rects) in += x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      EXPECT_EQ(in, d.touches({x, y, 1, 1}) ? 1 : 0) << x << "," << y;
    }
  // Left to the end, since `rects` refers to the region's own list and the checks above still read
  // it.
  d.addAll();
  EXPECT_TRUE(d.all());
  ASSERT_EQ(d.rects().size(), 1u);
  EXPECT_EQ(d.pixels(), 100 * 50);
}

}  // namespace
