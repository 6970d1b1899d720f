// The template of a building on the map. The node stands at the corner of its first cell and
// carries the GridObject and the tap area; its children by index are
//   0 "nha"       the finished building, a group at the footprint's middle holding its pictures
//                 ("pic" first; pens: the three animals under "pic"),
//   1 "lift"      the lift indicator: 0 "huong" the building's picture floating, 1 "footprint"
//                 the cells it covers, tinted red while taken,
//   2 "congtrinh" the construction site (child 0 "panel" anchors the site's panel); field
//                 plots and buildings outside the shop build nothing and show their own
//                 pictures here,
//   3 "extra"     hidden until construction ends (community buildings: the lock marker; the
//                 garage: its request display, filled by the garage).
// Behaviours of other subsystems are attached by the BuildingInstallers when the node is made.
#pragma once

#include <string>
#include <vector>

#include "core/building_category.h"
#include "core/content/content.h"
#include "core/grid_geometry.h"
#include "platform/scene.h"

namespace farmisle {

class Game;
class GridObject;
class Manager;

// The layout of a building of a category and catalogue id.
const BuildingLayout& buildingLayout(const Content& content, BuildingCategory category, int id);

// Builds children 0 to 3, the tap area and the GridObject on `node` for a building of GridObject
// category `loai` (0 to 5) laid out as `layout`, then runs the installers. Pre-placed objects
// pass their `check` and `cosan`.
GridObject* buildBuilding(Node& node, const Manager& manager, const BuildingLayout& layout, int loai, int id,
                          int check = 0, bool cosan = false);

Template buildingTemplate(const Manager& manager, BuildingCategory category, int id);

// A pre-placed object of the island (the warehouse, the seaport, field plots, ...) at its cell,
// with its named parts after child 3.
Node* placePreplacedObject(Game& game, const Manager& manager, const ObjectLayout& object);

// Whether a picture is drawn flat on the ground (plots, pens) rather than standing on it.
bool liesFlat(const std::string& picture);

// Draw order of a map object at world height y: (40 - y) x 100, halves to even.
int drawOrderForHeight(float y);

// The width of a footprint's rhombus in world units, and its middle relative to its corner.
float footprintWidth(const Manager& manager, int sizeX, int sizeZ);
// The grid settings of a footprint of sizeX x sizeZ cells on the map's grid.
GridSettings footprintGrid(const Manager& manager, int sizeX, int sizeZ);
Vec2 footprintMiddle(const Manager& manager, int sizeX, int sizeZ);

}  // namespace farmisle
