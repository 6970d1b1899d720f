// The template of a building on the map: the node stands at the corner of its first cell and
// its pictures stand on the middle of its footprint, drawn in the map's depth order.
#pragma once

#include <string>
#include <vector>

#include "core/building_category.h"
#include "core/content/content.h"
#include "platform/scene.h"

namespace farmisle {

class Manager;

// The layout of a building of a category and catalogue id.
const BuildingLayout& buildingLayout(const Content& content, BuildingCategory category, int id);

// Fills `node` with the pictures of a footprint of sizeX x sizeZ cells.
void buildFootprintVisual(Node& node, const Manager& manager, int sizeX, int sizeZ,
                          const std::vector<std::string>& pictures);

Template buildingTemplate(const Manager& manager, BuildingCategory category, int id);

// Draw order of a map object at world height y: (40 - y) x 100, halves to even.
int drawOrderForHeight(float y);

}  // namespace farmisle
