// Finding room on the map: the free spot nearest a cell where a footprint fits whole.
#pragma once

#include <optional>
#include <vector>

#include "core/content/island_layout.h"

namespace farmisle {

class Manager;

// Whether a footprint of sizeX x sizeZ cells with its corner at cell c lies on the map on free
// cells only.
bool footprintFits(const Manager& manager, Cell c, int sizeX, int sizeZ);

// Every corner cell where the footprint fits, nearest `from` first (straight-line distance in
// cells; ties go to the smaller nx, then nz).
std::vector<Cell> freeSpots(const Manager& manager, Cell from, int sizeX, int sizeZ);

// The first of them, or none when the map has no room for it.
std::optional<Cell> nearestFreeSpot(const Manager& manager, Cell from, int sizeX, int sizeZ);

}  // namespace farmisle
