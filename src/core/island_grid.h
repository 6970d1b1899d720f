// The map's grid, Manager's piece for it: the map's size and cell settings, the occupancy
// array `myArray` (0 free, 1 taken, 2 road) and `mangDuong` (road cells and car
// reservations), and the mapping between cells and world points. The grid's frame is its
// origin node's (Manager's): node (0, 0)'s corner is the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "core/grid_geometry.h"
#include "platform/geometry.h"

namespace farmisle {

class Node;

class IslandGrid {
 public:
  int sizeX = 0, sizeZ = 0;
  int cellSize = 50;
  float W_H_RATE = 0.5f;
  std::vector<int32_t> myArray;
  std::vector<int32_t> mangDuong;

  // Sizes the grid and frees every cell of both arrays.
  void setUp(int sizeX, int sizeZ, int cellSize, float W_H_RATE);
  GridSettings settings() const;

  int32_t& cell(std::vector<int32_t>& grid, int nx, int nz) const {
    return grid[static_cast<size_t>(nx) * static_cast<size_t>(sizeZ) + static_cast<size_t>(nz)];
  }
  bool inMap(int nx, int nz) const { return nx >= 0 && nz >= 0 && nx < sizeX && nz < sizeZ; }

  // ---- road tiles in `myArray`: a cell off the map is no road and is never written
  static constexpr int32_t kRoad = 2;
  bool isRoad(int nx, int nz) const {
    return inMap(nx, nz) &&
           myArray[static_cast<size_t>(nx) * static_cast<size_t>(sizeZ) + static_cast<size_t>(nz)] == kRoad;
  }
  void markRoad(int nx, int nz) {
    if (inMap(nx, nz)) cell(myArray, nx, nz) = kRoad;
  }
  void clearRoad(int nx, int nz) {
    if (inMap(nx, nz)) cell(myArray, nx, nz) = 0;
  }

  // ---- cells and points of the grid's frame, and of the world through its origin node
  Vec2 NodeToLocalPos(int nx, int nz) const;
  Vec2 NodeToCenterLocalPos(float nx, float nz) const;
  Vec2 cellCentreWorld(const Node& origin, int nx, int nz) const;
  Vec2 cellCornerWorld(const Node& origin, int nx, int nz) const;
  // The cell holding a world point; it may lie off the map.
  Cell cellAt(const Node& origin, Vec2 target) const;

  // ---- occupancy: cells off the map are never written and read as taken (1)
  void set(const Node& origin, Vec2 pos, int32_t value);
  int32_t valueAt(const Node& origin, Vec2 pos) const;
};

}  // namespace farmisle
