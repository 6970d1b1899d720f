// Trigger areas: once a frame, finds which trigger areas of the same layer overlap and tells
// both sides when an overlap begins or ends (also when one side is hidden or removed).
#pragma once

#include <set>
#include <utility>

namespace farmisle {

class Game;
class Node;

class TriggerSystem {
public:
  explicit TriggerSystem(Game& game) : game_(game) {}
  void step();
  // A node about to be removed: its overlaps end, the other side is told.
  void forget(const Node& node);
  bool overlapping(const Node* a, const Node* b) const;

private:
  Game& game_;
  std::set<std::pair<Node*, Node*>> pairs_;
};

}  // namespace farmisle
