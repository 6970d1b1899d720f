// Manager's grid operations that stand on world/: snapping a dragged building, the grid
// overlay and the order in which scene objects apply their cells (the cells, the arrays and
// the mapping to world points are core/island_grid).
#include "core/manager.h"
#include "platform/game.h"
#include "world/luoi.h"
#include "world/scene_cells.h"

namespace farmisle {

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
