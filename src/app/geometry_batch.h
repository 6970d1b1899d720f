// Coloured triangles gathered and sent to SDL_RenderGeometry in one call. Callers give points
// in output pixels. Opaque batches draw without blending (much faster in the software
// renderer).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/geometry.h"

namespace farmisle {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* r) : renderer_(r) {}

  int vertex(Vec2 p, Color c);
  void triangle(int a, int b, int c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col);
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd);
  // A convex polygon as a fan.
  void polygon(const Vec2* pts, int n, Color col);
  void line(Vec2 a, Vec2 b, float width, Color col);

  // Draws what was gathered and empties the batch.
  void flush();
  // What was gathered, handed over instead of drawn (the batch is left empty): the
  // triangles' indices end each shape at `shapeEnds` (a quad, a polygon, a crest's piece).
  struct Shapes {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<size_t> shapeEnds;
    bool translucent = false;
  };
  void take(Shapes& out);
  bool empty() const { return indices_.empty(); }
  size_t trianglesDrawn() const { return drawn_; }
  void resetCount() { drawn_ = 0; }

 private:
  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<size_t> shapeEnds_;
  bool translucent_ = false;
  size_t drawn_ = 0;
};

}  // namespace farmisle
