// The grid overlay: the map's grid lines in a translucent light green, drawn over the ground
// while a building is lifted (Manager::batLuoi / tatLuoi). It is the first child of the
// Manager's object and is built once, when it is created.
#pragma once

#include "platform/behaviour.h"
#include "world/grid_geometry.h"

namespace farmisle {

class Manager;

class Luoi : public Behaviour {
 public:
  GridSettings grid;  // sizeX x sizeZ: the map
  static constexpr Color kColor{123, 225, 114, 117};
  static constexpr char kLayer[] = "grid";
  // Half the width of a line, in world units.
  static constexpr float kHalfWidth = 0.03f;

  // Builds one segment per grid line: nx = 0..sizeX from nz = 0 to sizeZ, and nz = 0..sizeZ.
  void build();
  size_t segments() const { return segments_; }

  // Creates "Luoi" as the first child of the Manager's object, hidden.
  static Luoi* create(Manager& manager);

 private:
  size_t segments_ = 0;
};

}  // namespace farmisle
