#include "platform/overlay_order.h"

#include <algorithm>
#include <climits>

namespace farmisle {

std::vector<const Node*> sortedChildren(const Node& n) {
  std::vector<const Node*> kids;
  kids.reserve(n.children().size());
  for (auto& c : n.children()) kids.push_back(c.get());
  std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
    return a->sortingOrder.value_or(0) < b->sortingOrder.value_or(0);
  });
  return kids;
}

bool OverlayWalk::defer(const Node& n) {
  if (!n.liftOrder || &n == current_) return false;
  lifted_.push_back(&n);
  return true;
}

// Lifted subtrees are found while the top level is walked; each one waits for the first
// top-level subtree whose order is at least its own (or the end).
void OverlayWalk::flush(const std::function<void(const Node&)>& visit, int below) {
  while (true) {
    auto it = std::min_element(lifted_.begin(), lifted_.end(),
                               [](const Node* a, const Node* b) { return *a->liftOrder < *b->liftOrder; });
    if (it == lifted_.end() || *(*it)->liftOrder >= below) return;
    const Node* n = *it;
    lifted_.erase(it);
    current_ = n;
    visit(*n);
    current_ = nullptr;
  }
}

void OverlayWalk::run(const std::function<void(const Node&)>& visit) {
  lifted_.clear();
  for (const Node* c : sortedChildren(root_)) {
    flush(visit, c->sortingOrder.value_or(0) + 1);
    if (defer(*c)) continue;
    visit(*c);
  }
  flush(visit, INT_MAX);
}

}  // namespace farmisle
