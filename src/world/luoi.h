// The grid overlay, drawn over the ground while a building is lifted (batLuoi /
// tatLuoi): the map's grid lines in translucent white, which read on grass and on the sea,
// a light wash on every free cell and a soft red one on every taken cell of the land, so free
// ground stands apart from taken (the sea is left as it is). It is the
// first child of the Manager's object; the cells are marked afresh each time it is shown.
#pragma once

#include <functional>

#include "core/grid_geometry.h"
#include "platform/behaviour.h"

namespace farmisle {

class Manager;

class Luoi : public Behaviour {
 public:
  GridSettings grid;  // sizeX x sizeZ: the map
  static constexpr Color kColor{255, 255, 255, 120};
  static constexpr Color kFreeColor{255, 255, 255, 70};
  static constexpr Color kTakenColor{200, 40, 30, 70};
  static constexpr char kLayer[] = "grid";
  // Half the width of a line, in world units.
  static constexpr float kHalfWidth = 0.03f;

  enum class CellMark { None, Free, Taken };
  // Builds one segment per grid line: nx = 0..sizeX from nz = 0 to sizeZ, and nz = 0..sizeZ,
  // over the wash `mark` tells for each cell (none without it).
  void build(const std::function<CellMark(int nx, int nz)>& mark = {});
  // Marks the cells free and taken in Manager's occupancy now.
  void showCells(const Manager& manager);
  size_t segments() const { return segments_; }

  // Creates "Luoi" as the first child of the Manager's object, hidden.
  static Luoi* create(Manager& manager);

 private:
  size_t segments_ = 0;
};

// The grid overlay ("Luoi", the first child of the Manager's object) on and the HUD away, and
// back.
void batLuoi(Manager& manager);
void tatLuoi(Manager& manager);

}  // namespace farmisle
