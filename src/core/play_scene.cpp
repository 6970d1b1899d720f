/*
 * Places the hub's node at the island's origin, the point from which the grid measures its cells'
 * positions.
 */
#include "core/play_scene.h"

#include "core/content/content.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

Manager& createManager(Game& game) {
  const Content& content = game.content();
  Node* managerNode = game.scene().world().addChild("Manager");
  managerNode->localPosition = {content.island.originX, content.island.originY};
  return *managerNode->add<Manager>();
}

}  // namespace farmisle
