// The floor's tiles: solid, empty or mixed from their pixels, laid on the screen as runs, and
// the questions the sea asks of them (is a crest's box under solid land, where is sea left).
#include "app/floor_coverage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace farmisle;
using Kind = FloorCoverage::Kind;

namespace {

constexpr int T = FloorCoverage::kTile;

// A picture of 3 x 2 tiles (the last column and row cut short): land on the left two columns
// of the top row, sea elsewhere, and one coast pixel half see-through in tile (1, 1).
struct Picture {
  int w = 2 * T + 10, h = T + 20;
  std::vector<uint32_t> px;
  Picture() : px(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {
    for (int y = 0; y < T; ++y)
      for (int x = 0; x < 2 * T; ++x) at(x, y) = 0xFF80C050u;
    at(T + 5, T + 3) = 0x80FFFFFFu;
  }
  uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
  void classifyAll(FloorCoverage& c) {
    for (const SDL_Rect& t : c.unknownTiles({0, 0, w, h})) c.classify(t, &at(t.x, t.y), w);
  }
};

}  // namespace

TEST(FloorCoverage, TilesAreClassifiedFromTheirPixelsOnce) {
  Picture p;
  FloorCoverage c;
  c.reset(p.w, p.h);
  std::vector<SDL_Rect> tiles = c.unknownTiles({0, 0, p.w, p.h});
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles.back().w, 10);  // cut at the picture's edge
  EXPECT_EQ(tiles.back().h, 20);
  p.classifyAll(c);
  EXPECT_TRUE(c.unknownTiles({0, 0, p.w, p.h}).empty());
  EXPECT_EQ(c.kind(0, 0), Kind::Solid);
  EXPECT_EQ(c.kind(T + 1, 1), Kind::Solid);
  EXPECT_EQ(c.kind(2 * T + 1, 1), Kind::Empty);
  EXPECT_EQ(c.kind(1, T + 1), Kind::Empty);
  EXPECT_EQ(c.kind(T + 1, T + 1), Kind::Mixed);
  // A rebuilt picture is unknown again; only the tiles a rectangle touches are asked for.
  c.reset(p.w, p.h);
  EXPECT_EQ(c.kind(0, 0), Kind::Unknown);
  EXPECT_EQ(c.unknownTiles({T - 1, 0, 2, 1}).size(), 2u);
}

TEST(FloorCoverage, PlacedRunsCoverTheViewAndAnswerTheSea) {
  Picture p;
  FloorCoverage c;
  c.reset(p.w, p.h);
  p.classifyAll(c);
  // The picture from (10, 10), shown at screen (100, 50).
  SDL_Rect src{10, 10, p.w - 10, p.h - 10};
  const auto& runs = c.place(src, 100, 50);
  ASSERT_EQ(runs.size(), 5u);  // top row: two solid tiles merged, empty; bottom row: empty, mixed, empty
  EXPECT_EQ(runs[0].kind, Kind::Solid);
  EXPECT_EQ(runs[0].screen.x, 100);
  EXPECT_EQ(runs[0].screen.y, 50);
  EXPECT_EQ(runs[0].screen.w, 2 * T - 10);
  EXPECT_EQ(runs[0].screen.h, T - 10);
  EXPECT_EQ(runs[1].kind, Kind::Empty);
  EXPECT_EQ(runs[1].screen.x, 100 + 2 * T - 10);
  // Every screen pixel of the placed rectangle is in exactly one run.
  long area = 0;
  for (const auto& r : runs) area += static_cast<long>(r.screen.w) * r.screen.h;
  EXPECT_EQ(area, static_cast<long>(src.w) * src.h);

  EXPECT_TRUE(c.solidOver(100, 50, 100 + 2 * T - 10, 50 + T - 10));
  EXPECT_FALSE(c.solidOver(99, 50, 120, 60));                    // off the picture
  EXPECT_FALSE(c.solidOver(110, 60, 100 + 2 * T, 70));           // reaches the sea
  EXPECT_FALSE(c.solidOver(110, 50 + T - 12, 120, 50 + T - 8));  // reaches the next row

  // The gaps are the rest: the sea and the coast, one rectangle per row where runs touch.
  std::vector<SDL_Rect> gaps = c.gaps();
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_EQ(gaps[0].x, 100 + 2 * T - 10);
  EXPECT_EQ(gaps[1].x, 100);
  EXPECT_EQ(gaps[1].w, src.w);
  long gapArea = 0;
  for (const auto& g : gaps) gapArea += static_cast<long>(g.w) * g.h;
  EXPECT_EQ(gapArea + static_cast<long>(runs[0].screen.w) * runs[0].screen.h, area);
}
