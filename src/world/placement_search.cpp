/*
 * Tests a footprint cell by cell against the manager's occupancy array, and scans the whole map
 * for the closest corner where one fits.
 */
#include "world/placement_search.h"

#include <cstdint>

#include "core/manager.h"

namespace farmisle {

bool footprintFits(const Manager& m, Cell c, int sizeX, int sizeZ) {
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      int nx = c.nx + i, nz = c.nz + j;
      // This must come before the array read: an nz equal to m.sizeZ would otherwise index the
      // first cell of column nx + 1.
      if (!m.inMap(nx, nz)) return false;
      if (m.myArray[static_cast<size_t>(nx) * static_cast<size_t>(m.sizeZ) + static_cast<size_t>(nz)] != 0)
        return false;
    }
  return true;
}

std::optional<Cell> nearestFreeSpot(const Manager& m, Cell from, int sizeX, int sizeZ) {
  std::optional<Cell> best;
  int64_t bestD = 0;
  for (int nx = 0; nx < m.sizeX; ++nx)
    for (int nz = 0; nz < m.sizeZ; ++nz) {
      int64_t dx = nx - from.nx, dz = nz - from.nz;
      int64_t d = dx * dx + dz * dz;
      if (best && d >= bestD) continue;
      if (!footprintFits(m, {nx, nz}, sizeX, sizeZ)) continue;
      best = Cell{nx, nz};
      bestD = d;
    }
  return best;
}

}  // namespace farmisle
