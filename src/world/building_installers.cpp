/*
 * Keeps the list of installers and applies it from both sides, add() to buildings already in the
 * scene and install() to one being made, so registration and building may come in either order.
 */
#include "world/building_installers.h"

#include "platform/game.h"

namespace farmisle {

BuildingInstallers* BuildingInstallers::create(Node& host) {
  auto* b = host.add<BuildingInstallers>();
  b->registerInstance<BuildingInstallers>(b);
  return b;
}

void BuildingInstallers::add(GridObject::Loai loai, int id, Installer fn) {
  if (!fn) return;
  entries_.push_back({loai, id, fn});
  // Buildings made before this installer was known get it now, in tree order.
  std::vector<std::pair<Node*, GridObject*>> found;
  std::vector<Node*> stack{&game().scene().world()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->destroyed()) continue;
    if (auto* g = n->get<GridObject>(); g && matches(entries_.back(), *g)) found.emplace_back(n, g);
    // Pushed in reverse so that the first child is popped first.
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  // Runs after the walk because installers add children, which would change the lists being
  // walked.
  for (auto& [n, g] : found) fn(*n, *g);
}

void BuildingInstallers::install(Node& building, GridObject& grid) const {
  for (const Entry& e : entries_)
    if (matches(e, grid)) e.fn(building, grid);
}

}  // namespace farmisle
