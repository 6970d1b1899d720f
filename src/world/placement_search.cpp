/*
 * Tries each map cell as the footprint's corner, keeps those where it fits, and sorts them by
 * distance. The nearest spot is the head of that full list, so asking for one costs the whole
 * scan.
 */
#include "world/placement_search.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "core/manager.h"

namespace farmisle {

bool footprintFits(const Manager& m, Cell c, int sizeX, int sizeZ) {
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      int nx = c.nx + i, nz = c.nz + j;
      if (!m.inMap(nx, nz)) return false;
      // Cells run nz first: with sizeZ 40, cell (2, 5) is index 85. The bounds test must come
      // before this, or the index could leave the array.
      if (m.myArray[static_cast<size_t>(nx) * static_cast<size_t>(m.sizeZ) + static_cast<size_t>(nz)] != 0)
        return false;
    }
  return true;
}

std::vector<Cell> freeSpots(const Manager& m, Cell from, int sizeX, int sizeZ) {
  std::vector<std::tuple<int64_t, int, int>> found;
  for (int nx = 0; nx < m.sizeX; ++nx)
    for (int nz = 0; nz < m.sizeZ; ++nz) {
      if (!footprintFits(m, {nx, nz}, sizeX, sizeZ)) continue;
      int64_t dx = nx - from.nx, dz = nz - from.nz;
      found.emplace_back(dx * dx + dz * dz, nx, nz);
    }
  // Tuples compare squared distance, then nx, then nz.
  std::sort(found.begin(), found.end());
  std::vector<Cell> spots;
  spots.reserve(found.size());
  for (auto [d, nx, nz] : found) spots.push_back({nx, nz});
  return spots;
}

std::optional<Cell> nearestFreeSpot(const Manager& m, Cell from, int sizeX, int sizeZ) {
  std::vector<Cell> spots = freeSpots(m, from, sizeX, sizeZ);
  if (spots.empty()) return std::nullopt;
  return spots.front();
}

}  // namespace farmisle
