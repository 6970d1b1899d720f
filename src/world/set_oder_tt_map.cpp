/*
 * Sets decorations' draw order from their world height once at start, so a child moved later keeps
 * its old order until order is called again.
 */
#include "world/set_oder_tt_map.h"

#include "platform/node.h"
#include "world/building_template.h"

namespace farmisle {

void SetOderTTMap::order(Node& d) {
  int o = drawOrderForHeight(d.worldPosition().y);
  if (d.sprite) {
    d.sprite->order = o;
    return;
  }
  for (size_t i = 0; i < 2; ++i)
    if (Node* c = d.child(i); c && c->sprite) c->sprite->order = o;
}

void SetOderTTMap::start() {
  for (auto& c : node().children()) order(*c);
}

}  // namespace farmisle
