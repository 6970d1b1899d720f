// The island's own parts of the play scene: the building templates Manager restores from, the
// pre-placed objects, road tiles and marker points of the island layout, and the opening view.
#pragma once

#include "platform/polygon.h"

namespace farmisle {

class Game;
class Manager;

// Gives Manager the templates it spawns saved buildings and road tiles from (before awake).
void installBuildingTemplates(Manager& manager);
// Places the layout's pre-placed objects, road tiles and marker points.
void placeIslandObjects(Game& game, Manager& manager);
// How many cells of sea the view's centre may go past the coast.
inline constexpr int kCoastMargin = 3;
// Where the view's centre may go: the island's land with kCoastMargin cells of water around.
ConvexPolygon islandViewArea(const Manager& manager);
// Bounds the camera to the island and opens it over the starting area.
void frameCamera(Game& game, const Manager& manager);

}  // namespace farmisle
