#include "world/luoi.h"

#include <memory>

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
  build([&cells, sizeZ](int nx, int nz) { return cells[static_cast<size_t>(nx) * sizeZ + nz] == 0; });
}

void Luoi::build(const std::function<bool(int nx, int nz)>& free) {
  Mesh* mesh = node().get<Mesh>();
  if (!mesh) mesh = node().add<Mesh>();
  mesh->clear();
  mesh->layer = kLayer;
  segments_ = 0;
  if (free)
    for (int nx = 0; nx < grid.sizeX; ++nx)
      for (int nz = 0; nz < grid.sizeZ; ++nz)
        if (free(nx, nz))
          mesh->addQuad(grid.NodeToLocalPos(nx, nz), grid.NodeToLocalPos(nx + 1, nz),
                        grid.NodeToLocalPos(nx + 1, nz + 1), grid.NodeToLocalPos(nx, nz + 1), kFreeColor);
  // A segment is a thin quad across its line.
  auto segment = [&](Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0) return;
    Vec2 nrm{-d.y / len * kHalfWidth, d.x / len * kHalfWidth};
    mesh->addQuad(a + nrm, b + nrm, b - nrm, a - nrm, kColor);
    ++segments_;
  };
  for (int nx = 0; nx <= grid.sizeX; ++nx) segment(grid.NodeToLocalPos(nx, 0), grid.NodeToLocalPos(nx, grid.sizeZ));
  for (int nz = 0; nz <= grid.sizeZ; ++nz) segment(grid.NodeToLocalPos(0, nz), grid.NodeToLocalPos(grid.sizeX, nz));
}

}  // namespace farmisle
