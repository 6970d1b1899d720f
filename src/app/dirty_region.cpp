/*
 * Remembers which tiles of a surface have been marked, one bit for each, and turns them into
 * rectangles when asked. reset sets the size and clears the marks, add sets bits, and touches and
 * covers test them. The list from rects is kept until a later add or reset makes it stale. Answers
 * are by whole tiles, so a marked area can be larger than the rectangles added.
 */
#include "app/dirty_region.h"

#include <algorithm>
#include <bit>

namespace farmisle {

namespace {
// Bits [b0, b1] of a word (0 <= b0 <= b1 < 64).
uint64_t bitsFrom(int b0, int b1) {
  // Bit 63 is set apart because shifting a 64-bit value by 64 is undefined. For 2 and 4, `high` is
  // 31 and clearing the lowest two bits leaves 28, which is bits 2 to 4.
  const uint64_t high = b1 == 63 ? ~0ull : (1ull << (b1 + 1)) - 1;
  return high & ~((1ull << b0) - 1);
}
}  // namespace

void DirtyRegion::reset(int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  // Rounded up, so a partial tile at the right or bottom edge gets a bit too. Each row starts on a
  // new word.
  cols_ = (w_ + kTile - 1) / kTile;
  rows_ = (h_ + kTile - 1) / kTile;
  words_ = (cols_ + kWordBits - 1) / kWordBits;
  bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(rows_), 0);
  tiles_ = 0;
  rectsKnown_ = false;
}

// Clips `r` to the surface and gives the tiles it meets, both ends included; false when nothing is
// left. The far edges are exclusive, hence the - 1: a rectangle ending on a tile border doesn't
// reach the next tile.
bool DirtyRegion::span(const SDL_Rect& r, int& c0, int& c1, int& r0, int& r1) const {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(w_, r.x + r.w), y1 = std::min(h_, r.y + r.h);
  if (x1 <= x0 || y1 <= y0) return false;
  c0 = x0 / kTile;
  c1 = (x1 - 1) / kTile;
  r0 = y0 / kTile;
  r1 = (y1 - 1) / kTile;
  return true;
}

void DirtyRegion::add(const SDL_Rect& r) {
  int c0, c1, r0, r1;
  if (!span(r, c0, c1, r0, r1)) return;
  rectsKnown_ = false;
  for (int y = r0; y <= r1; ++y) {
    uint64_t* bits = row(y);
    for (int wd = c0 / kWordBits; wd <= c1 / kWordBits; ++wd) {
      const int b0 = std::max(c0, wd * kWordBits) - wd * kWordBits;
      const int b1 = std::min(c1, wd * kWordBits + kWordBits - 1) - wd * kWordBits;
      // Only bits not yet set are counted, so tiles_ stays right when rectangles overlap.
      const uint64_t add = bitsFrom(b0, b1) & ~bits[wd];
      tiles_ += std::popcount(add);
      bits[wd] |= add;
    }
  }
}

void DirtyRegion::addAll() { add({0, 0, w_, h_}); }

bool DirtyRegion::anyIn(int y, int c0, int c1) const {
  const uint64_t* bits = row(y);
  for (int wd = c0 / kWordBits; wd <= c1 / kWordBits; ++wd) {
    const int b0 = std::max(c0, wd * kWordBits) - wd * kWordBits;
    const int b1 = std::min(c1, wd * kWordBits + kWordBits - 1) - wd * kWordBits;
    if (bits[wd] & bitsFrom(b0, b1)) return true;
  }
  return false;
}

bool DirtyRegion::allIn(int y, int c0, int c1) const {
  const uint64_t* bits = row(y);
  for (int wd = c0 / kWordBits; wd <= c1 / kWordBits; ++wd) {
    const int b0 = std::max(c0, wd * kWordBits) - wd * kWordBits;
    const int b1 = std::min(c1, wd * kWordBits + kWordBits - 1) - wd * kWordBits;
    const uint64_t want = bitsFrom(b0, b1);
    // Unlike anyIn, each wanted bit must be set, so one unmarked tile settles it.
    if ((bits[wd] & want) != want) return false;
  }
  return true;
}

bool DirtyRegion::touches(const SDL_Rect& r) const {
  int c0, c1, r0, r1;
  if (tiles_ == 0 || !span(r, c0, c1, r0, r1)) return false;
  for (int y = r0; y <= r1; ++y)
    if (anyIn(y, c0, c1)) return true;
  return false;
}

bool DirtyRegion::covers(const SDL_Rect& r) const {
  int c0, c1, r0, r1;
  // A rectangle wholly off the surface has nothing left to cover.
  if (!span(r, c0, c1, r0, r1)) return true;
  for (int y = r0; y <= r1; ++y)
    if (!allIn(y, c0, c1)) return false;
  return true;
}

// Sweeps the rows downwards, joining runs of marked tiles with equal columns into one rectangle.
// The reference shows new contents once rects is called after a change.
const std::vector<SDL_Rect>& DirtyRegion::rects() const {
  if (rectsKnown_) return rects_;
  rectsKnown_ = true;
  rects_.clear();
  // Runs of the row above still open, by their columns; a run of this row either extends one
  // of them or opens a new one.
  struct Open {
    int c0, c1, r0;
  };
  std::vector<Open> open, next;
  auto close = [&](const Open& o, int rEnd) {
    const int x0 = o.c0 * kTile, y0 = o.r0 * kTile;
    // Tiles at the right and bottom edges may stick out, so the rectangle is cut to the surface.
    const int x1 = std::min(w_, (o.c1 + 1) * kTile), y1 = std::min(h_, rEnd * kTile);
    rects_.push_back({x0, y0, x1 - x0, y1 - y0});
  };
  // The extra pass at rows_ finds no runs and so closes whatever is still open.
  for (int y = 0; y <= rows_; ++y) {
    next.clear();
    size_t k = 0;  // open runs are in column order, as are this row's
    int c = 0;
    while (y < rows_ && c < cols_) {
      const uint64_t* bits = row(y);
      // The next set tile from c, then the end of its run.
      auto bit = [&](int col) { return (bits[col / kWordBits] >> (col % kWordBits)) & 1u; };
      while (c < cols_ && !bit(c)) {
        // Skips a whole empty word at once. This may carry `c` past cols_, which the check after
        // the loop catches.
        if (c % kWordBits == 0 && bits[c / kWordBits] == 0) {
          c += kWordBits;
          continue;
        }
        ++c;
      }
      if (c >= cols_) break;
      int e = c;
      while (e + 1 < cols_ && bit(e + 1)) ++e;
      while (k < open.size() && open[k].c0 < c) close(open[k++], y);
      // Both ends must match. Columns 2 to 5 in two rows and 2 to 6 in the third give one
      // rectangle two tiles high and a new one below it.
      if (k < open.size() && open[k].c0 == c && open[k].c1 == e) {
        next.push_back(open[k++]);
      } else {
        next.push_back({c, e, y});
      }
      c = e + 1;
    }
    while (k < open.size()) close(open[k++], y);
    open.swap(next);
  }
  // Rectangles were added as they closed, by their lower ends; this orders them by their tops.
  std::sort(rects_.begin(), rects_.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
  return rects_;
}

int64_t DirtyRegion::pixels() const {
  int64_t n = 0;
  // The rectangles don't overlap, so their areas can simply be added.
  for (const SDL_Rect& r : rects()) n += static_cast<int64_t>(r.w) * r.h;
  return n;
}

}  // namespace farmisle
