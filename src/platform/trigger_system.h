// Trigger areas: once a frame, finds which trigger areas of the same layer overlap and tells
// both sides when an overlap begins or ends (also when one side is hidden or removed).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace farmisle {

class Camera;
class Game;
class Node;

class TriggerSystem {
 public:
  explicit TriggerSystem(Game& game) : game_(game) {}
  void step();
  // The areas in the tree, or their order, may have changed: the next step walks the tree for
  // them again.
  void treeChanged() { dirty_ = true; }
  // A node about to be removed: its overlaps end, and both sides of each are told.
  void forget(const Node& node);
  bool overlapping(const Node* a, const Node* b) const;

 private:
  struct Entry {
    Node* node;
    Rect rect;  // in world units
    int layer;
  };
  static void collect(Node& n, std::vector<Node*>& out);
  void add(Node& n, const Camera& cam, bool overlay, std::vector<Entry>& out) const;
  Game& game_;
  // The trigger areas on nodes active in the hierarchy, in tree order (the map's, then the
  // interface's), as the last walk found them.
  std::vector<Node*> world_, overlay_;
  bool dirty_ = true;
  std::set<std::pair<Node*, Node*>> pairs_;
};

}  // namespace farmisle
