#include "platform/trigger_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game.h"

namespace farmisle {

// Visits only the subtrees that hold a trigger area.
void TriggerSystem::collect(Node& n, std::vector<Node*>& out) {
  // An inactive or destroyed node hides its whole subtree from the list.
  if (n.triggers_ == 0 || !n.active() || n.destroyed()) return;
  if (n.area.isTrigger()) out.push_back(&n);
  for (auto& c : n.children()) collect(*c, out);
}

void TriggerSystem::add(Node& n, const Camera& cam, bool overlay, std::vector<Entry>& out) const {
  // A node scaled to zero is left out, which ends its overlaps.
  if (n.localScale.x == 0 || n.localScale.y == 0) return;
  Vec2 sz = n.area->size.x != 0 || n.area->size.y != 0 ? n.area->size : n.size;
  Rect r = Rect::centred(n.worldPosition() + n.area->offset * n.worldScale(), sz * n.worldScale());
  if (overlay) {
    // Interface areas meet map areas where they appear on the map.
    Vec2 a = cam.screenToWorld({r.x, r.y}), b = cam.screenToWorld({r.x + r.w, r.y + r.h});
    // The conversion may flip an axis: y values 5 and 2 become y 2, height 3.
    r = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  out.push_back({&n, r, n.area->layer});
}

namespace {

// `evenRemoved`: an overlap ended by a removal reaches both sides, the removed one too (its
// last word before it goes), so neither keeps a partner that is gone.
void tell(Node* n, Node* other, bool enter, bool evenRemoved = false) {
  if (n->destroyed() && !evenRemoved) return;
  std::vector<Behaviour*> list;
  for (auto& b : n->behaviours()) list.push_back(b.get());
  for (Behaviour* b : list) {
    if (n->destroyed() && !evenRemoved) return;
    if (enter)
      b->onTriggerEnter(*other);
    else
      b->onTriggerExit(*other);
  }
}

}  // namespace

void TriggerSystem::step() {
  if (dirty_) {
    dirty_ = false;
    world_.clear();
    overlay_.clear();
    collect(game_.scene().world(), world_);
    collect(game_.scene().overlay(), overlay_);
  }
  std::vector<Entry> all;
  all.reserve(world_.size() + overlay_.size());
  for (Node* n : world_) add(*n, game_.camera(), false, all);
  for (Node* n : overlay_) add(*n, game_.camera(), true, all);
  // Sweep and prune: areas sorted by their left edge; each is compared only with those whose
  // x range it still reaches, so the cost follows the overlaps, not the square of the areas.
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.rect.x < b.rect.x; });
  std::set<std::pair<Node*, Node*>> now;
  for (size_t i = 0; i < all.size(); ++i) {
    const float right = all[i].rect.x + all[i].rect.w;
    for (size_t j = i + 1; j < all.size() && all[j].rect.x <= right; ++j) {
      if (all[i].layer != all[j].layer || !all[i].rect.overlaps(all[j].rect)) continue;
      Node *a = all[i].node, *b = all[j].node;
      now.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
    }
  }
  std::vector<std::pair<Node*, Node*>> ended, begun;
  for (auto& p : pairs_)
    if (!now.count(p)) ended.push_back(p);
  for (auto& p : now)
    if (!pairs_.count(p)) begun.push_back(p);
  pairs_ = std::move(now);
  // A side removed this frame is still here until the frame's end, and hears the exit too.
  for (auto& [a, b] : ended) {
    tell(a, b, false, true);
    tell(b, a, false, true);
  }
  for (auto& [a, b] : begun) {
    tell(a, b, true);
    tell(b, a, true);
  }
}

void TriggerSystem::forget(const Node& node) {
  std::vector<Node*> others;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first == &node || it->second == &node) {
      others.push_back(it->first == &node ? it->second : it->first);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  Node* self = const_cast<Node*>(&node);
  for (Node* o : others) {
    tell(self, o, false, true);
    tell(o, self, false, true);
  }
}

bool TriggerSystem::overlapping(const Node* a, const Node* b) const {
  auto p = a < b ? std::make_pair(const_cast<Node*>(a), const_cast<Node*>(b))
                 : std::make_pair(const_cast<Node*>(b), const_cast<Node*>(a));
  return pairs_.count(p) > 0;
}

}  // namespace farmisle
