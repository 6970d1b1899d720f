/*
 * Gathers shapes as vertices and index triples, so many shapes cost one SDL call. Each shape adds
 * its indices and then one entry in shapeEnds_, which marks where it stops. flush draws what has
 * gathered and take hands it over undrawn; both leave the batch empty and add to the triangle
 * count.
 */
#include "app/geometry_batch.h"

namespace farmisle {

// The index returned is good until the next flush or take, after which numbering starts at 0
// again. One colour with alpha below 255 makes the whole batch blend.
int GeometryBatch::vertex(Vec2 p, Color c) {
  if (c.a != 255) translucent_ = true;
  vertices_.push_back(SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0, 0}});
  return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::triangle(int a, int b, int c) {
  indices_.insert(indices_.end(), {a, b, c});
  shapeEnds_.push_back(indices_.size());
}

void GeometryBatch::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  int i = vertex(a, col);
  vertex(b, col);
  vertex(c, col);
  triangle(i, i + 1, i + 2);
}

void GeometryBatch::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) { quad(a, b, c, d, col, col, col, col); }

void GeometryBatch::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
  int i = vertex(a, ca);
  vertex(b, cb);
  vertex(c, cc);
  vertex(d, cd);
  indices_.insert(indices_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  shapeEnds_.push_back(indices_.size());
}

void GeometryBatch::polygon(const Vec2* pts, int n, Color col) {
  if (n < 3) return;
  int first = vertex(pts[0], col);
  for (int k = 1; k < n; ++k) vertex(pts[k], col);
  // n points give n - 2 triangles: five give (0,1,2), (0,2,3) and (0,3,4), counted from first.
  for (int k = 1; k + 1 < n; ++k) indices_.insert(indices_.end(), {first, first + k, first + k + 1});
  shapeEnds_.push_back(indices_.size());
}

void GeometryBatch::line(Vec2 a, Vec2 b, float width, Color col) {
  Vec2 d = b - a;
  float len = d.length();
  // Too short to have a direction; the divisions by len below need it above zero.
  if (len < 1e-4f) return;
  // The normal at half the width: from (0, 0) to (10, 0) with width 4 it is (0, 2), so the quad
  // spans y = 2 to y = -2.
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  quad(a + n, b + n, b - n, a - n, col);
}

void GeometryBatch::flush() {
  if (indices_.empty()) {
    vertices_.clear();
    shapeEnds_.clear();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, translucent_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  drawn_ += indices_.size() / 3;
  vertices_.clear();
  indices_.clear();
  shapeEnds_.clear();
  translucent_ = false;
}

void GeometryBatch::take(Shapes& out) {
  drawn_ += indices_.size() / 3;
  // The swaps bring out's old buffers in here; the clears below empty them but keep their memory
  // for the next shapes.
  out.vertices.swap(vertices_);
  out.indices.swap(indices_);
  out.shapeEnds.swap(shapeEnds_);
  out.translucent = translucent_;
  vertices_.clear();
  indices_.clear();
  shapeEnds_.clear();
  translucent_ = false;
}

}  // namespace farmisle
