// The one mapping between grid cells and positions that every object on the map uses: the
// corner and centre of a cell, and the cell that holds a point. All in the frame of the object
// that carries the grid settings; one world unit is 100 grid units.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/content/island_layout.h"
#include "platform/geometry.h"
#include "platform/node.h"

namespace farmisle {

// Grid settings an object carries: its footprint (or the map's size) in cells, the cell edge in
// grid units and the height-to-width ratio of a cell's rhombus. `showGrid` and `gizmosColor`
// outline the grid in the layout tool.
struct GridSettings {
  Color gizmosColor{255, 255, 255, 255};
  int32_t sizeX = 1;
  int32_t sizeZ = 1;
  bool showGrid = false;
  int32_t cellSize = 100;
  float W_H_RATE = 0.5f;

  // The corner of cell (nx, nz) in the object's own frame.
  Vec2 NodeToLocalPos(int32_t nodeX, int32_t nodeZ) const;
  // The centre of cell (nx, nz); half a cell is cellSize / 2 in whole grid units.
  Vec2 NodeToCenterLocalPos(float nodeX, float nodeZ) const;
  // The cell holding a point of the object's own frame, as two floats holding whole numbers.
  Vec2 FindNodeInMaps(Vec2 local) const;
  Cell cellOf(Vec2 local) const;
};

// The world point of the corner (i, j) of an object's own grid: its cells' corners, taken from
// the object's frame to the world. Marking, clearing and testing a footprint visits these.
inline Vec2 footprintPoint(const Node& object, const GridSettings& g, int32_t i, int32_t j) {
  return object.worldPosition() + object.worldScale() * g.NodeToLocalPos(i, j);
}

// Visits the footprint's points until fn returns false (fn may also return nothing).
template <class F>
void forEachFootprintPoint(const Node& object, const GridSettings& g, F fn) {
  const Vec2 base = object.worldPosition(), scale = object.worldScale();
  for (int32_t i = 0; i < g.sizeX; ++i)
    for (int32_t j = 0; j < g.sizeZ; ++j) {
      Vec2 p = base + scale * g.NodeToLocalPos(i, j);
      if constexpr (std::is_same_v<decltype(fn(p)), bool>) {
        if (!fn(p)) return;
      } else {
        fn(p);
      }
    }
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int32_t roundHalfEven(double v);

}  // namespace farmisle
