/*
 * Keeps the node tree: a parent owns its children through unique_ptr, while children point back
 * with a raw parent pointer. The game and scene pointers are read from the root, so a query climbs
 * there first and a detached subtree finds neither. Counts of ticking behaviours and trigger areas
 * are summed up the parent chain, so attaching, moving or destroying a subtree has to adjust its
 * ancestors. Changes that leave the counts alone, such as hiding or reordering, reach the game
 * through subtreeChanged instead.
 */
#include "platform/node.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/mesh.h"
#include "platform/scene.h"

namespace farmisle {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, then our own behaviours, so no behaviour outlives the node it reads.
  children_.clear();
  // Each dying child has already taken its share off this node and the ancestors: with one trigger
  // here and two in a child, the count falls from 3 to 1, and that 1 is subtracted below.
  behaviours_.clear();
  // What is left of the counts is this node's own part; the ancestors drop it.
  if (parent_) {
    parent_->addTriggers(-triggers_);
    parent_->addTicking(-ticking_);
  }
}

void AreaSlot::set(std::optional<Area> a) {
  int before = isTrigger() ? 1 : 0;
  value_ = std::move(a);
  // Replacing one trigger area by another gives a difference of 0, and addTriggers then returns at
  // once.
  owner_->addTriggers((isTrigger() ? 1 : 0) - before);
}

Game* Node::game() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->game_;
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

void Node::setName(std::string n) {
  if (indexed_)
    if (Scene* s = scene()) {
      // The index entry is filed under the old name, so it has to go while name_ still holds it.
      s->unindexOne(*this, name_);
      name_ = std::move(n);
      s->indexSubtree(*this);
      return;
    }
  name_ = std::move(n);
}

Node* Node::addChild(std::string name) {
  auto n = std::make_unique<Node>(std::move(name));
  return adopt(std::move(n));
}

Node* Node::adopt(std::unique_ptr<Node> node, size_t at) {
  Node* raw = node.get();
  // Read before parent_ changes, because the old scene can be reached only through the old parent.
  Scene* oldScene = raw->parent_ ? raw->scene() : nullptr;
  if (raw->parent_) {
    // Detach from the old parent without destroying it.
    auto& sib = raw->parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == raw; });
    if (it != sib.end()) {
      // The node argument already owns this object; releasing the old slot keeps the erase from
      // deleting it.
      it->release();
      sib.erase(it);
    }
    raw->parent_->addTicking(-raw->ticking_);
    raw->parent_->addTriggers(-raw->triggers_);
  }
  raw->parent_ = this;
  if (at >= children_.size())
    children_.push_back(std::move(node));
  else
    children_.insert(children_.begin() + static_cast<long>(at), std::move(node));
  addTicking(raw->ticking_);
  addTriggers(raw->triggers_);
  if (Scene* s = scene())
    s->indexSubtree(*raw);
  else if (raw->indexed_)
    if (Scene* old = oldScene) old->unindexSubtree(*raw);  // moved out of the scene
  if (Game* g = game()) g->enterTree(*raw);
  return raw;
}

void Node::setParent(Node* newParent, bool keepWorldPosition) {
  // Moving under itself or a descendant would make a cycle, and the walks to the root would not
  // end.
  if (!newParent || newParent == parent_ || newParent->isDescendantOf(this) || newParent == this) return;
  Vec2 wp = worldPosition();
  Vec2 ws = worldScale();
  Node* old = parent_;
  if (!old) return;  // roots stay roots
  Scene* oldScene = scene();
  auto& sib = old->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
  if (it == sib.end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  old->addTicking(-ticking_);
  old->addTriggers(-triggers_);
  // With no parent left, adopt skips its own detaching and sees no old scene, which is why the
  // counts are dropped above and the unindexing is done below.
  parent_ = nullptr;
  newParent->adopt(std::move(self));
  if (indexed_ && oldScene && !scene()) oldScene->unindexSubtree(*this);  // moved out of the scene
  if (keepWorldPosition) {
    setWorldPosition(wp);
    Vec2 ps = newParent->worldScale();
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. On an axis where the
    // parent's scale is zero, the world value is kept as the local one.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
  }
}

size_t Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Node::setSiblingIndex(size_t i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  size_t cur = siblingIndex();
  subtreeChanged();
  std::unique_ptr<Node> self = std::move(sib[cur]);
  sib.erase(sib.begin() + static_cast<long>(cur));
  // The index counts places after removal: moving A to 2 in A B C D gives B C A D, and anything
  // past the end puts it last.
  i = std::min(i, sib.size());
  sib.insert(sib.begin() + static_cast<long>(i), std::move(self));
}

Node* Node::find(const std::string& name) const {
  for (auto& c : children_) {
    // A destroyed child is passed over together with its whole subtree.
    if (c->destroyed_) continue;
    if (c->name_ == name) return c.get();
    if (Node* f = c->find(name)) return f;
  }
  return nullptr;
}

Node* Node::childNamed(const std::string& name) const {
  for (auto& c : children_)
    if (!c->destroyed_ && c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Space Node::space() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  Game* g = n->game_;
  // A tree without a game counts as World.
  if (g && n == &g->scene().overlay()) return Space::Overlay;
  return Space::World;
}

std::string Node::path() const {
  if (!parent_) return name_;
  std::string p = parent_->path();
  return p + "/" + name_;
}

bool Node::isDescendantOf(const Node* other) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == other) return true;
  return false;
}

namespace {
// A node's world position and scale in one walk up its parents; asking for each on its own
// walks the chain again at every level.
struct Placement {
  Vec2 position, scale;
};
Placement placementOf(const Node& n) {
  const Node* p = n.parent();
  if (!p) return {n.localPosition, n.localScale};
  Placement pp = placementOf(*p);
  // A parent at x 10 with scale 2 puts a child with local x 3 at 16.
  return {pp.position + pp.scale * n.localPosition, pp.scale * n.localScale};
}
}  // namespace

Vec2 Node::worldPosition() const {
  if (!parent_) return localPosition;
  Placement pp = placementOf(*parent_);
  return pp.position + pp.scale * localPosition;
}

void Node::setWorldPosition(Vec2 p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  Placement pp = placementOf(*parent_);
  Vec2 ps = pp.scale;
  // The inverse of placementOf: (16 - 10) / 2 gives back 3. A zero parent scale cannot be divided
  // by, so that axis becomes 0.
  localPosition = {ps.x != 0 ? (p.x - pp.position.x) / ps.x : 0, ps.y != 0 ? (p.y - pp.position.y) / ps.y : 0};
}

Vec2 Node::worldScale() const { return placementOf(*this).scale; }

Rect Node::worldRect() const {
  Placement pl = placementOf(*this);
  return Rect::centred(pl.position, size * pl.scale);
}

void Node::setActive(bool on) {
  if (on == active_) return;
  // Taken before the flag flips, so notifyEnabled can compare; under an inactive ancestor both
  // states are false and no callback runs.
  bool wasShown = activeInHierarchy();
  active_ = on;
  subtreeChanged();
  notifyEnabled(wasShown);
}

void Node::notifyEnabled(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  // Walk the subtree; children that are themselves inactive do not change.
  // The same walk queues the starts of behaviours shown for the first time.
  Game* g = nowActive ? game() : nullptr;
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // When hiding, this node's own flag is already false, so it is exempt from the skip; otherwise
    // the walk would end at once.
    if (n != this && !n->active_) continue;
    for (auto& b : n->behaviours_) {
      // A behaviour that has not started gets neither onEnable nor onDisable here; when hiding, g
      // is null and nothing is queued.
      if (!b->started_) {
        if (g && !n->destroyed_) g->queueStart(b.get());
        continue;
      }
      if (nowActive) {
        b->enabledCalled_ = true;
        b->onEnable();
      } else
        b->onDisable();
    }
    for (auto& c : n->children_) stack.push_back(c.get());
  }
}

Node* Node::addUpwards(int Node::*count, int d) {
  Node* n = this;
  for (;; n = n->parent_) {
    n->*count += d;
    if (!n->parent_) return n;
  }
}

void Node::addTicking(int d) {
  if (d == 0) return;
  if (Node* root = addUpwards(&Node::ticking_, d); root->game_) root->game_->tickingChanged();
}

void Node::addTriggers(int d) {
  if (d == 0) return;
  if (Node* root = addUpwards(&Node::triggers_, d); root->game_) root->game_->triggers().treeChanged();
}

void Node::subtreeChanged() const {
  if (ticking_ == 0 && triggers_ == 0) return;
  Game* g = game();
  if (!g) return;
  // Marks the game's lists as changed even though the counts stay the same.
  if (ticking_ > 0) g->tickingChanged();
  if (triggers_ > 0) g->triggers().treeChanged();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

bool Node::shown() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->active_ || n->destroyed_) return false;
    // Zero on one axis is enough to hide the node and everything below it.
    if (n->localScale.x == 0 || n->localScale.y == 0) return false;
  }
  return true;
}

void Node::attach(std::unique_ptr<Behaviour> b) {
  // Set before enterBehaviour, so the behaviour already knows its node when the game receives it.
  b->node_ = this;
  Behaviour* raw = b.get();
  if (!mesh_) mesh_ = dynamic_cast<const Mesh*>(raw);
  behaviours_.push_back(std::move(b));
  if (Game* g = game()) g->enterBehaviour(*raw);
}

void Node::markDestroyed() {
  destroyed_ = true;
  // Flags the whole subtree without freeing anything, so a check on a single node need not climb
  // to its ancestors.
  for (auto& c : children_) c->markDestroyed();
}

}  // namespace farmisle
