// A rectangle of cells where nothing may be built (sea, a lake, rocks, a forest). When it
// starts it snaps to its cell and marks its footprint as taken; it never changes afterwards.
#pragma once

#include "core/grid_geometry.h"
#include "platform/behaviour.h"
#include "world/scene_cells.h"

namespace farmisle {

class Game;
class Manager;
struct ZoneLayout;

class ProhibitedZone : public Behaviour, public SceneCells {
 public:
  GridSettings grid;  // sizeX x sizeZ is the zone

  void start() override { applyCellsOnce(); }

 protected:
  void applyCells() override;
};

// Puts a zone of the island on the map, with the pictures of rocks and forests on it (water is
// drawn by the ground).
Node* placeProhibitedZone(Game& game, const Manager& manager, const ZoneLayout& zone);

}  // namespace farmisle
