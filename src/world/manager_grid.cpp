// Manager's grid: the cell mapping of the map, snapping, the occupancy array `myArray`, the
// grid overlay and the order in which scene objects apply their cells.
#include <vector>

#include "core/manager.h"
#include "platform/game.h"
#include "world/grid_geometry.h"
#include "world/luoi.h"
#include "world/scene_cells.h"

namespace farmisle {

namespace {

GridSettings mapGrid(const Manager& m) {
  GridSettings g;
  g.sizeX = m.sizeX;
  g.sizeZ = m.sizeZ;
  g.cellSize = m.cellSize;
  g.W_H_RATE = m.W_H_RATE;
  return g;
}

}  // namespace

Vec2 Manager::NodeToLocalPos(int nx, int nz) const { return mapGrid(*this).NodeToLocalPos(nx, nz); }

Vec2 Manager::NodeToCenterLocalPos(float nx, float nz) const { return mapGrid(*this).NodeToCenterLocalPos(nx, nz); }

Vec2 Manager::cellCentreWorld(int nx, int nz) const {
  return node().worldPosition() +
         node().worldScale() * NodeToCenterLocalPos(static_cast<float>(nx), static_cast<float>(nz));
}

Vec2 Manager::cellCornerWorld(int nx, int nz) const {
  return node().worldPosition() + node().worldScale() * NodeToLocalPos(nx, nz);
}

Cell Manager::cellAt(Vec2 target) const {
  Vec2 o = node().worldPosition(), s = node().worldScale();
  Vec2 local{s.x != 0 ? (target.x - o.x) / s.x : 0, s.y != 0 ? (target.y - o.y) / s.y : 0};
  return mapGrid(*this).cellOf(local);
}

Vec2 Manager::FindNodeInMaps(Vec2 target) const {
  Cell c = cellAt(target);
  return {static_cast<float>(c.nx), static_cast<float>(c.nz)};
}

Manager::Point3 Manager::posNew(Vec2 pos) const {
  Vec2 p = posStart(pos);
  return {p.x, p.y, kDragDepth};
}

Vec2 Manager::posStart(Vec2 pos) const {
  Cell c = cellAt(pos);
  return cellCornerWorld(c.nx, c.nz);
}

void Manager::SetArray(Vec2 pos) {
  Cell c = cellAt(pos);
  if (inMap(c.nx, c.nz)) cell(myArray, c.nx, c.nz) = 1;
}

void Manager::RemoveArray(Vec2 pos) {
  Cell c = cellAt(pos);
  if (inMap(c.nx, c.nz)) cell(myArray, c.nx, c.nz) = 0;
}

int32_t Manager::valueAt(Vec2 pos) const {
  Cell c = cellAt(pos);
  if (!inMap(c.nx, c.nz)) return 1;
  return myArray[static_cast<size_t>(c.nx) * static_cast<size_t>(sizeZ) + static_cast<size_t>(c.nz)];
}

void Manager::batLuoi() {
  if (GUI) GUI->localScale = {0, 0};
  if (Node* luoi = node().childNamed("Luoi")) {
    if (auto* l = luoi->get<Luoi>()) l->showCells(*this);
    luoi->setActive(true);
  }
}

void Manager::tatLuoi() {
  if (GUI) GUI->localScale = {1, 1};
  if (Node* luoi = node().childNamed("Luoi")) luoi->setActive(false);
}

void Manager::applySceneCells() {
  if (sceneCellsApplied) return;
  sceneCellsApplied = true;
  for (SceneCells* sc : game().group<SceneCells>()) sc->applyCellsOnce();
}

}  // namespace farmisle
