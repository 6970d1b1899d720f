// A convex polygon by its corners in turn (either winding): what the camera's centre keeps to
// and the ground a map object stands on.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace farmisle {

struct ConvexPolygon {
  std::vector<Vec2> corners;

  bool empty() const { return corners.size() < 3; }
  // Whether p lies inside or on the edge.
  bool contains(Vec2 p) const;
  // p itself when inside, else the nearest point of the edge.
  Vec2 nearest(Vec2 p) const;
  float area() const;
  // The polygon moved by d.
  ConvexPolygon moved(Vec2 d) const;
};

}  // namespace farmisle
