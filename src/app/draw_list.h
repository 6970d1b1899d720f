// A frame of the software renderer as a list of what it draws onto the screen, in order: the
// renderer's own copies and fills and what SDL draws (opaque fills, copies, triangles), each
// with the pixels it may change and a signature of everything those pixels depend on but the
// screen beneath. The screen is kept between frames: where a frame's list matches the last
// one's (same pieces in the same order), its pixels are already right, so only the tiles
// around the pieces that differ are drawn again, each operation cut to them. What SDL
// resamples (a scaled copy, a textured fan) would not come out the same drawn in parts, so the
// region first grows to hold each such operation whole.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/geometry_batch.h"
#include "app/screen_painter.h"
#include "platform/geometry.h"

namespace farmisle {

class DirtyRegion;

class DrawList {
 public:
  using Pixels = ScreenPainter::Pixels;
  // What the diff of two frames compares: a piece of an operation (all of it, or one shape of a
  // batch of triangles), the screen pixels it may change and its signature.
  struct Piece {
    SDL_Rect bounds;
    uint64_t sig;
    bool ambient;  // an ambient animation's (the sea's crests) or a text's: its change is no motion
  };

  void clear();
  // Pieces recorded from now on belong to an ambient animation (or are a text: it changes in
  // steps, never moves by itself).
  void setAmbient(bool on) { ambient_ = on; }
  bool ambient() const { return ambient_; }

  // ---- recording. `source` names the pixels drawn from (a picture, a floor), for the signature.
  // The renderer's own copies and fills (already inside their clip).
  void blend(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t stride, uint64_t source);
  void copy(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t stride, uint64_t source);
  void fill(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha);
  // What SDL draws inside `clip`: an opaque fill; a copy of a texture as it is set now (blend
  // mode, colour and alpha), of `src` (null: all of it); triangles.
  void sdlFill(const SDL_Rect& r, Color c, const SDL_Rect& clip);
  void sdlCopy(SDL_Texture* t, uint64_t source, const SDL_Rect* src, const SDL_FRect& dst, const SDL_Rect& clip);
  void sdlGeometry(SDL_Texture* t, uint64_t source, GeometryBatch::Shapes& shapes, const SDL_Rect& clip);

  const std::vector<Piece>& pieces() const { return pieces_; }
  size_t operations() const { return ops_.size(); }

  // Adds to `region` the pixels where this frame's pieces and the last frame's differ (the
  // pieces left unmatched by a walk of both in order). True when one that is not ambient did.
  bool changesFrom(const std::vector<Piece>& last, DirtyRegion& region) const;
  // Grows `region` until each operation that must be drawn whole and touches it lies inside.
  void growForWholeOperations(DirtyRegion& region) const;
  // Draws the list onto the screen: all of it, or only inside `within`. Returns the operations
  // that drew something.
  int draw(SDL_Renderer* r, ScreenPainter& painter, const DirtyRegion* within);

 private:
  struct Op {
    enum class Kind : uint8_t { Blend, Copy, Fill, SdlFill, SdlCopy, SdlGeometry } kind = Kind::Blend;
    bool whole = false;  // drawn in parts it would not come out the same
    uint8_t alpha = 255;
    Color colour{};  // SdlFill; SdlCopy: the texture's colour and alpha
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect rect{};  // painter operations and SdlFill; SdlCopy: the source
    bool hasSrc = false;
    SDL_FRect dst{};
    SDL_Rect clip{};
    SDL_Rect bounds{};
    Pixels pixels;
    size_t offset = 0;
    ptrdiff_t stride = 0;
    uint32_t rgb = 0;
    SDL_Texture* texture = nullptr;
    size_t geometry = 0;  // SdlGeometry: which of geometry_
  };
  void add(Op op, uint64_t sig);
  void addPixels(Op::Kind kind, uint64_t tag, const SDL_Rect& rect, Pixels pixels, size_t offset, ptrdiff_t stride,
                 uint64_t source);
  // Draws an SDL operation inside clip; of a batch of triangles, only the shapes [first, last)
  // of `shapes` that reach into the clip, or the shapes `listed` (all of them without either).
  void drawSdl(SDL_Renderer* r, const Op& op, const SDL_Rect& clip, const std::pair<size_t, size_t>* shapes,
               const std::vector<size_t>* listed = nullptr);
  void drawPainter(ScreenPainter& painter, const Op& op, const SDL_Rect& part);

  std::vector<Op> ops_;
  std::vector<Piece> pieces_;
  std::vector<GeometryBatch::Shapes> geometry_;        // kept to reuse their memory
  std::vector<std::vector<SDL_Rect>> geometryBounds_;  // each shape's pixels, by batch
  size_t geometryUsed_ = 0;
  std::vector<std::vector<size_t>> partShapes_;  // by part of the region: the shapes reaching into it
  std::vector<size_t> touchedParts_;
  std::vector<SDL_Vertex> scratchV_;
  std::vector<int> scratchI_;
  bool ambient_ = false;
};

}  // namespace farmisle
