/*
 * Keeps one kind for each square tile of a picture and turns the tiles under a placed rectangle
 * into screen rectangles. Data flows from reset, which sizes the grid, through unknownTiles and
 * classify, which find and fill the unknown tiles, to place, which merges neighbours into runs
 * grouped by bands. Both solidOver and gaps read the layout stored by the latest place, so a later
 * classify does not show in them until place runs again.
 */
#include "app/floor_coverage.h"

#include <algorithm>

namespace farmisle {

void FloorCoverage::reset(int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  // Rounds up so a partial tile at the edge still counts: a width of 130 gives (130 + 63) / 64 = 3
  // columns, the last one 2 pixels wide.
  cols_ = (w_ + kTile - 1) / kTile;
  rows_ = (h_ + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), Kind::Unknown);
  runs_.clear();
  bands_.clear();
  placed_ = {};
}

std::vector<SDL_Rect> FloorCoverage::unknownTiles(SDL_Rect r) const {
  std::vector<SDL_Rect> out;
  int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  int x1 = std::min(w_, r.x + r.w), y1 = std::min(h_, r.y + r.h);
  if (x0 >= x1 || y0 >= y1) return out;
  // x1 and y1 are exclusive, hence the -1: a range ending at 128 stops at tile 127 / 64 = 1 and
  // never indexes past the grid.
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      if (tiles_[static_cast<size_t>(ty) * static_cast<size_t>(cols_) + static_cast<size_t>(tx)] != Kind::Unknown)
        continue;
      int px = tx * kTile, py = ty * kTile;
      out.push_back({px, py, std::min(kTile, w_ - px), std::min(kTile, h_ - py)});
    }
  return out;
}

void FloorCoverage::classify(SDL_Rect tile, const uint32_t* argb, int pitchPixels) {
  if (tile.x < 0 || tile.y < 0 || tile.x >= w_ || tile.y >= h_) return;
  // The AND keeps a top byte of 0xFF only if every alpha is 255, and the OR keeps it 0 only if
  // every alpha is 0. Alphas of 0 and 255 together fail both tests and give Mixed.
  uint32_t all = 0xFFFFFFFFu, any = 0;
  for (int y = 0; y < tile.h; ++y) {
    const uint32_t* row = argb + static_cast<size_t>(y) * static_cast<size_t>(pitchPixels);
    for (int x = 0; x < tile.w; ++x) {
      all &= row[x];
      any |= row[x];
    }
  }
  Kind k = (all >> 24) == 0xFF ? Kind::Solid : (any >> 24) == 0 ? Kind::Empty : Kind::Mixed;
  tiles_[static_cast<size_t>(tile.y / kTile) * static_cast<size_t>(cols_) + static_cast<size_t>(tile.x / kTile)] = k;
}

FloorCoverage::Kind FloorCoverage::kind(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Kind::Unknown;
  return tiles_[static_cast<size_t>(y / kTile) * static_cast<size_t>(cols_) + static_cast<size_t>(x / kTile)];
}

const std::vector<FloorCoverage::Run>& FloorCoverage::place(SDL_Rect src, int x, int y) {
  runs_.clear();
  bands_.clear();
  placed_ = {x, y, src.w, src.h};
  int x0 = std::max(0, src.x), y0 = std::max(0, src.y);
  int x1 = std::min(w_, src.x + src.w), y1 = std::min(h_, src.y + src.h);
  if (x0 >= x1 || y0 >= y1) return runs_;
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
    int r0 = std::max(y0, ty * kTile), r1 = std::min(y1, (ty + 1) * kTile);
    // Converts picture rows to screen rows: with src.y = 32 and y = 10, the tile row starting at
    // 64 begins at 10 + 64 - 32 = 42.
    Band band{y + r0 - src.y, y + r1 - src.y, runs_.size(), 0};
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      int c0 = std::max(x0, tx * kTile), c1 = std::min(x1, (tx + 1) * kTile);
      Kind k = tiles_[static_cast<size_t>(ty) * static_cast<size_t>(cols_) + static_cast<size_t>(tx)];
      SDL_Rect s{x + c0 - src.x, band.y0, c1 - c0, band.y1 - band.y0};
      // The count check stops a run from growing into the previous band, whose last run is still
      // at the back of runs_.
      if (band.count > 0 && runs_.back().kind == k) {
        runs_.back().screen.w += s.w;
      } else {
        runs_.push_back({s, k});
        ++band.count;
      }
    }
    bands_.push_back(band);
  }
  return runs_;
}

bool FloorCoverage::solidOver(float x0, float y0, float x1, float y1) const {
  if (bands_.empty() || y0 < static_cast<float>(bands_.front().y0) || y1 > static_cast<float>(bands_.back().y1))
    return false;
  for (const Band& b : bands_) {
    if (static_cast<float>(b.y1) <= y0 || static_cast<float>(b.y0) >= y1) continue;
    bool solid = false;
    for (size_t i = b.first; i < b.first + b.count && !solid; ++i) {
      const SDL_Rect& s = runs_[i].screen;
      // One run must span the whole width, which is enough because place never leaves two solid
      // runs side by side in a band.
      solid = runs_[i].kind == Kind::Solid && static_cast<float>(s.x) <= x0 && static_cast<float>(s.x + s.w) >= x1;
    }
    if (!solid) return false;
  }
  return true;
}

std::vector<SDL_Rect> FloorCoverage::gaps() const {
  std::vector<SDL_Rect> out;
  for (const Band& b : bands_) {
    bool open = false;  // the last rectangle of this band may still grow
    for (size_t i = b.first; i < b.first + b.count; ++i) {
      // Only a solid run breaks a gap, so Empty 64, Mixed 64, Solid 64, Empty 64 gives two
      // rectangles, 128 and 64 wide.
      if (runs_[i].kind == Kind::Solid) {
        open = false;
        continue;
      }
      if (open)
        out.back().w += runs_[i].screen.w;
      else
        out.push_back(runs_[i].screen);
      open = true;
    }
  }
  if (bands_.empty() && placed_.w > 0 && placed_.h > 0) out.push_back(placed_);  // nothing of the picture there
  return out;
}

}  // namespace farmisle
