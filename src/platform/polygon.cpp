/*
 * Hit tests, nearest points, area and shifting for a convex polygon. Each edge runs from one
 * corner to the next, with the last joined back to the first, and nearest() leaves a point that
 * contains() accepts where it is.
 */
#include "platform/polygon.h"

#include <cmath>
#include <limits>

namespace farmisle {

namespace {

// Twice the signed area of triangle a, b, p: for (0,0), (2,0), (1,1) it is 2, and swapping a and b
// gives -2.
float cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

Vec2 nearestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // Two equal corners make an edge of no length, which would divide by zero below.
  if (len2 <= 0) return a;
  float t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return a + ab * t;
}

}  // namespace

// Inside when p is on the same side of every edge (a tiny tolerance keeps edge points in).
bool ConvexPolygon::contains(Vec2 p) const {
  if (empty()) return false;
  bool neg = false, pos = false;
  const float eps = 1e-4f;
  for (size_t i = 0; i < corners.size(); ++i) {
    float c = cross(corners[i], corners[(i + 1) % corners.size()], p);
    neg |= c < -eps;
    pos |= c > eps;
  }
  return !(neg && pos);
}

Vec2 ConvexPolygon::nearest(Vec2 p) const {
  if (empty() || contains(p)) return p;
  Vec2 best = p;
  float bestD = std::numeric_limits<float>::max();
  for (size_t i = 0; i < corners.size(); ++i) {
    Vec2 q = nearestOnSegment(corners[i], corners[(i + 1) % corners.size()], p);
    if (float d = distance(p, q); d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

float ConvexPolygon::area() const {
  float twice = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  // The sum's sign follows the winding: a unit square gives 2 or -2, and 1 either way.
  return std::fabs(twice) / 2;
}

ConvexPolygon ConvexPolygon::moved(Vec2 d) const {
  ConvexPolygon out{corners};
  for (Vec2& c : out.corners) c = c + d;
  return out;
}

}  // namespace farmisle
