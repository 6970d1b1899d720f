// The island's own parts of the play scene: the building templates Manager restores from, the
// pre-placed objects, road tiles and marker points of the island layout, and the opening view.
#pragma once

namespace farmisle {

class Game;
class Manager;

// Gives Manager the templates it spawns saved buildings and road tiles from (before awake).
void installBuildingTemplates(Manager& manager);
// Places the layout's pre-placed objects, road tiles and marker points.
void placeIslandObjects(Game& game, Manager& manager);
// Bounds the camera to the island (its centre kept near the land, further inside the wider the
// view) and opens it over the starting area.
void frameCamera(Game& game, const Manager& manager);

}  // namespace farmisle
