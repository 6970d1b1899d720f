/*
 * Each shape appends its own vertices and then indices counted from the first of them, so shapes
 * share no corners and earlier indices stay valid.
 */
#include "platform/mesh.h"

namespace farmisle {

void Mesh::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  auto base = static_cast<int32_t>(vertices.size());
  vertices.push_back({a, color});
  vertices.push_back({b, color});
  vertices.push_back({c, color});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) { addQuad(a, b, c, d, color, color, color, color); }

void Mesh::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
  auto base = static_cast<int32_t>(vertices.size());
  vertices.push_back({a, ca});
  vertices.push_back({b, cb});
  vertices.push_back({c, cc});
  vertices.push_back({d, cd});
  // Split along a-c: with 4 vertices already there, the triangles are 4,5,6 and 4,6,7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace farmisle
