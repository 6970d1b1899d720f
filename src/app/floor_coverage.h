// Which parts of the cached floor picture are solid land, empty (open sea) or both, by square
// tiles, and where those tiles land on the screen. The frame copies the solid land without
// blending, skips the empty tiles and draws no sea under the land: the software renderer
// blends every pixel of a picture with an alpha channel, even where the alpha is 0 or 255.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace farmisle {

class FloorCoverage {
 public:
  enum class Kind : uint8_t { Unknown, Empty, Solid, Mixed };
  static constexpr int kTile = 64;

  // A new picture of w x h pixels: every tile unknown.
  void reset(int w, int h);
  // The tiles overlapping `r` (picture pixels) not classified yet, as picture rectangles.
  std::vector<SDL_Rect> unknownTiles(SDL_Rect r) const;
  // Classifies the tile at `tile` (one of unknownTiles') from its ARGB pixels.
  void classify(SDL_Rect tile, const uint32_t* argb, int pitchPixels);
  Kind kind(int x, int y) const;  // of the tile holding picture pixel (x, y)

  // A piece of the screen showing one run of tiles of one kind, left to right in a row.
  struct Run {
    SDL_Rect screen;
    Kind kind;
  };
  // Lays the picture's rectangle `src` at screen point (x, y), one to one, as runs (every
  // tile of src must be classified). Remembers them for `solidOver` and `gaps`.
  const std::vector<Run>& place(SDL_Rect src, int x, int y);
  const std::vector<Run>& runs() const { return runs_; }
  // Whether the placed picture is solid over the whole screen rectangle [x0, x1) x [y0, y1).
  bool solidOver(float x0, float y0, float x1, float y1) const;
  // The parts of the placed rectangle that are not solid.
  std::vector<SDL_Rect> gaps() const;

 private:
  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
  std::vector<Kind> tiles_;
  std::vector<Run> runs_;
  // Per row of the placed picture: the screen band and its solid spans' indices into runs_.
  struct Band {
    int y0, y1;
    size_t first, count;  // runs_[first, first + count)
  };
  std::vector<Band> bands_;
  SDL_Rect placed_{};
};

}  // namespace farmisle
