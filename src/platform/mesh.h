// Coloured triangles in a node's own space, for what a rectangle cannot draw: the island's
// ground, footprints that are not square, paths. World meshes sort with the sprites of the
// world layer by (layer, order); overlay meshes draw in tree order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

struct MeshVertex {
  Vec2 position;  // in the node's space (scaled by its world scale, placed at its position)
  Color color;
};

class Mesh : public Behaviour {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<int32_t> indices;  // three per triangle
  int order = 0;
  std::string layer;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  // A convex quadrilateral a-b-c-d (in order around it).
  void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
  // The same with one colour per corner.
  void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd);
  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace farmisle
