/*
 * Runs the grouped cell owners' marking; the manager's flag, set before the loop, stops repeats.
 */
#include "world/scene_cells.h"

#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

void applySceneCells(Manager& m) {
  if (m.sceneCellsApplied) return;
  m.sceneCellsApplied = true;
  for (SceneCells* sc : m.game().group<SceneCells>()) sc->applyCellsOnce();
}

}  // namespace farmisle
