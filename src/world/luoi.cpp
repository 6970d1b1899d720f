/*
 * Draws the map's grid as a single mesh and shows or hides it while shrinking or restoring the
 * HUD. On showing, the Manager's occupancy array is turned into one mark per cell, and the mesh is
 * rebuilt from scratch with the cell washes first and the lines after them. The grid's dimensions
 * are copied once at creation.
 */
#include "world/luoi.h"

#include <memory>
#include <vector>

#include "core/manager.h"
#include "platform/mesh.h"

namespace farmisle {

Luoi* Luoi::create(Manager& m) {
  Node* n = m.node().adopt(std::make_unique<Node>("Luoi"), 0);
  n->add<Mesh>();
  auto* l = n->add<Luoi>();
  l->grid.sizeX = m.sizeX;
  l->grid.sizeZ = m.sizeZ;
  l->grid.cellSize = m.cellSize;
  l->grid.W_H_RATE = m.W_H_RATE;
  l->build();
  n->setActive(false);
  return l;
}

void Luoi::showCells(const Manager& m) {
  const auto& cells = m.myArray;
  const int sizeZ = m.sizeZ;
  // The sea is not marked taken: nothing is built there, and a red sea would shout.
  std::vector<char> water(cells.size(), 0);
  for (const ZoneLayout& z : m.content().island.prohibitedZones) {
    if (z.kind != "water") continue;
    // A zone may reach past the map's edge; inMap keeps those cells from indexing outside the
    // array.
    for (int i = z.cell.nx; i < z.cell.nx + z.sizeX; ++i)
      for (int j = z.cell.nz; j < z.cell.nz + z.sizeZ; ++j)
        if (m.inMap(i, j)) water[static_cast<size_t>(i) * sizeZ + j] = 1;
  }
  build([&](int nx, int nz) {
    size_t k = static_cast<size_t>(nx) * sizeZ + nz;
    // Occupancy is tested first, so a water cell goes unmarked only while it is taken.
    return cells[k] == 0 ? CellMark::Free : water[k] ? CellMark::None : CellMark::Taken;
  });
}

void Luoi::build(const std::function<CellMark(int nx, int nz)>& mark) {
  Mesh* mesh = node().get<Mesh>();
  if (!mesh) mesh = node().add<Mesh>();
  mesh->clear();
  mesh->layer = kLayer;
  segments_ = 0;
  if (mark)
    for (int nx = 0; nx < grid.sizeX; ++nx)
      for (int nz = 0; nz < grid.sizeZ; ++nz) {
        CellMark c = mark(nx, nz);
        if (c == CellMark::None) continue;
        mesh->addQuad(grid.NodeToLocalPos(nx, nz), grid.NodeToLocalPos(nx + 1, nz), grid.NodeToLocalPos(nx + 1, nz + 1),
                      grid.NodeToLocalPos(nx, nz + 1), c == CellMark::Free ? kFreeColor : kTakenColor);
      }
  // A segment is a thin quad across its line.
  auto segment = [&](Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0) return;
    // The normal is scaled to half a line's width: from (0,0) to (4,0) it is (0, 0.03), giving a
    // quad 0.06 thick. The length check above prevents a division by zero.
    Vec2 nrm{-d.y / len * kHalfWidth, d.x / len * kHalfWidth};
    mesh->addQuad(a + nrm, b + nrm, b - nrm, a - nrm, kColor);
    ++segments_;
  };
  // Inclusive bounds draw the far edge too: a 10 x 8 map gets 11 + 9 = 20 segments.
  for (int nx = 0; nx <= grid.sizeX; ++nx) segment(grid.NodeToLocalPos(nx, 0), grid.NodeToLocalPos(nx, grid.sizeZ));
  for (int nz = 0; nz <= grid.sizeZ; ++nz) segment(grid.NodeToLocalPos(0, nz), grid.NodeToLocalPos(grid.sizeX, nz));
}

void batLuoi(Manager& m) {
  // Road mode keeps the HUD's counters on screen and hides the rest itself.
  if (m.GUI && !m.checkVeDuong) m.GUI->localScale = {0, 0};
  if (Node* luoi = m.node().childNamed("Luoi")) {
    if (auto* l = luoi->get<Luoi>()) l->showCells(m);
    luoi->setActive(true);
  }
}

void tatLuoi(Manager& m) {
  // Set without checking road mode, as a scale batLuoi left alone is simply 1 again.
  if (m.GUI) m.GUI->localScale = {1, 1};
  if (Node* luoi = m.node().childNamed("Luoi")) luoi->setActive(false);
}

}  // namespace farmisle
