// The part of the screen a frame draws again: a set of small square tiles, grown by the
// rectangles that changed, read back as a few disjoint rectangles (each row's runs of tiles,
// merged down while the rows below have the same run).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace farmisle {

class DirtyRegion {
 public:
  static constexpr int kTile = 8;

  // Empty, for a screen of w x h pixels.
  void reset(int w, int h);
  // Adds the tiles under r (the part of it on the screen).
  void add(const SDL_Rect& r);
  void addAll();
  bool empty() const { return tiles_ == 0; }
  bool all() const { return tiles_ == static_cast<int64_t>(cols_) * rows_; }
  // Whether some tile under r is in the region, and whether all of them are.
  bool touches(const SDL_Rect& r) const;
  bool covers(const SDL_Rect& r) const;
  // The region as disjoint rectangles on the screen, top to bottom.
  const std::vector<SDL_Rect>& rects() const;
  int64_t pixels() const;

 private:
  static constexpr int kWordBits = 64;
  // The tile columns and rows r spans, clipped to the screen; false when none.
  bool span(const SDL_Rect& r, int& c0, int& c1, int& r0, int& r1) const;
  uint64_t* row(int y) { return bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(words_); }
  const uint64_t* row(int y) const { return bits_.data() + static_cast<size_t>(y) * static_cast<size_t>(words_); }
  // Whether any (all) of the columns [c0, c1] of tile row y are in.
  bool anyIn(int y, int c0, int c1) const;
  bool allIn(int y, int c0, int c1) const;

  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0, words_ = 0;
  int64_t tiles_ = 0;
  std::vector<uint64_t> bits_;
  mutable std::vector<SDL_Rect> rects_;
  mutable bool rectsKnown_ = false;
};

}  // namespace farmisle
