/*
 * Converts between grid cells and world points and keeps two flat arrays with one entry per cell.
 * The geometry is delegated to a GridSettings value built from the current fields, while this code
 * adds the origin node's position and scale. setUp must run before cells are read or written,
 * since it gives the arrays their size.
 */
#include "core/island_grid.h"

#include "platform/node.h"

namespace farmisle {

void IslandGrid::setUp(int x, int z, int cell, float rate) {
  sizeX = x;
  sizeZ = z;
  cellSize = cell;
  W_H_RATE = rate;
  // Widening before the multiplication keeps the product out of int range limits.
  myArray.assign(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeZ), 0);
  mangDuong.assign(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeZ), 0);
}

GridSettings IslandGrid::settings() const {
  GridSettings g;
  g.sizeX = sizeX;
  g.sizeZ = sizeZ;
  g.cellSize = cellSize;
  g.W_H_RATE = W_H_RATE;
  return g;
}

Vec2 IslandGrid::NodeToLocalPos(int nx, int nz) const { return settings().NodeToLocalPos(nx, nz); }

Vec2 IslandGrid::NodeToCenterLocalPos(float nx, float nz) const { return settings().NodeToCenterLocalPos(nx, nz); }

Vec2 IslandGrid::cellCentreWorld(const Node& origin, int nx, int nz) const {
  return origin.worldPosition() +
         origin.worldScale() * NodeToCenterLocalPos(static_cast<float>(nx), static_cast<float>(nz));
}

Vec2 IslandGrid::cellCornerWorld(const Node& origin, int nx, int nz) const {
  return origin.worldPosition() + origin.worldScale() * NodeToLocalPos(nx, nz);
}

Cell IslandGrid::cellAt(const Node& origin, Vec2 target) const {
  Vec2 o = origin.worldPosition(), s = origin.worldScale();
  // Undoes the position and scale of cellCornerWorld. An axis with zero scale yields 0 instead of
  // a division by zero.
  Vec2 local{s.x != 0 ? (target.x - o.x) / s.x : 0, s.y != 0 ? (target.y - o.y) / s.y : 0};
  return settings().cellOf(local);
}

void IslandGrid::set(const Node& origin, Vec2 pos, int32_t value) {
  Cell c = cellAt(origin, pos);
  if (inMap(c.nx, c.nz)) cell(myArray, c.nx, c.nz) = value;
}

int32_t IslandGrid::valueAt(const Node& origin, Vec2 pos) const {
  Cell c = cellAt(origin, pos);
  if (!inMap(c.nx, c.nz)) return 1;
  // Cells are stored by nx first: with sizeZ 10, cell (2, 3) is entry 23.
  return myArray[static_cast<size_t>(c.nx) * static_cast<size_t>(sizeZ) + static_cast<size_t>(c.nz)];
}

}  // namespace farmisle
