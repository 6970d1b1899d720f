/*
 * Adds the manager's node to the world at the island origin taken from the content, then returns
 * its behaviour.
 */
#include "core/create_manager.h"

#include "core/content/content.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

Manager& createManager(Game& game) {
  const Content& c = content(game);
  Node* managerNode = game.scene().world().addChild("Manager");
  managerNode->localPosition = {c.island.originX, c.island.originY};
  return *managerNode->add<Manager>();
}

}  // namespace farmisle
