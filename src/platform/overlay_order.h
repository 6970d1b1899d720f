// The drawing (and hit) order of the overlay, shared by the renderer and the input router:
// siblings by sorting order (stable, tree order otherwise), and lifted subtrees taken out of
// their parents and put among the top-level subtrees by their lift order.
#pragma once

#include <functional>
#include <vector>

#include "platform/node.h"

namespace farmisle {

// A node's children in drawing order.
std::vector<const Node*> sortedChildren(const Node& n);

// Calls visit on each top-level subtree of the overlay root and on each lifted subtree, in
// drawing order. A visit that meets a lifted node other than the one it was called for
// hands it to `defer` instead of going into it; it is visited later, in its place.
class OverlayWalk {
 public:
  explicit OverlayWalk(const Node& root) : root_(root) {}
  void run(const std::function<void(const Node&)>& visit);
  // True when the visit should skip n (n is lifted and is not the subtree being visited).
  bool defer(const Node& n);

 private:
  void flush(const std::function<void(const Node&)>& visit, int below);
  const Node& root_;
  const Node* current_ = nullptr;
  std::vector<const Node*> lifted_;
};

}  // namespace farmisle
