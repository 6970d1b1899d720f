/*
 * Walks the building's whole node tree with an explicit stack, greying or restoring only sprites
 * whose picture name starts with "emoji:".
 */
#include "trade/building_look.h"

#include <vector>

#include "platform/node.h"

namespace farmisle {

void setOpenLook(Node& building, bool open) {
  std::vector<Node*> stack{&building};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->sprite && n->sprite->picture.rfind("emoji:", 0) == 0) n->sprite->grey = !open;
    for (auto& c : n->children()) stack.push_back(c.get());
  }
}

}  // namespace farmisle
