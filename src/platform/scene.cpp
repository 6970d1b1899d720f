/*
 * Holds a scene's two node trees, the world and the overlay, with an index from name to node that
 * answers lookups. Removal takes two steps: destroy() marks a node and queues it, and
 * removeDestroyed() later unindexes and frees it. In between the node is still in its tree and in
 * the index, so lookups test the destroyed flag themselves. The constructor does not index the
 * roots, so find() and findAll() compare their names separately.
 */
#include "platform/scene.h"

#include <algorithm>
#include <sstream>

#include "platform/behaviour.h"
#include "platform/game.h"

namespace farmisle {

Scene::Scene(Game& game, std::string name)
    : game_(game),
      name_(std::move(name)),
      world_(std::make_unique<Node>("World")),
      overlay_(std::make_unique<Node>("Canvas")) {
  world_->game_ = &game;
  overlay_->game_ = &game;
  world_->scene_ = this;
  overlay_->scene_ = this;
}

Scene::~Scene() {
  // The index holds raw pointers, so it is emptied before the nodes behind them are freed.
  byName_.clear();
  // Behaviours are torn down while the game still knows them.
  world_.reset();
  overlay_.reset();
}

void Scene::indexSubtree(Node& subtree) {
  std::vector<Node*> stack{&subtree};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // The flag keeps a node to one entry, since a multimap would accept a second. Children are
    // walked even below an indexed node, so new ones there are still picked up.
    if (!n->indexed_) {
      n->indexed_ = true;
      byName_.emplace(n->name(), n);
    }
    for (auto& c : n->children()) stack.push_back(c.get());
  }
}

// The name is a parameter so that an entry can be found under a name the node no longer has. Other
// nodes with that name keep their entries.
void Scene::unindexOne(Node& n, const std::string& name) {
  auto [from, to] = byName_.equal_range(name);
  for (auto it = from; it != to; ++it)
    if (it->second == &n) {
      byName_.erase(it);
      break;
    }
  n.indexed_ = false;
}

void Scene::unindexSubtree(Node& subtree) {
  std::vector<Node*> stack{&subtree};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->indexed_) unindexOne(*n, n->name());
    for (auto& c : n->children()) stack.push_back(c.get());
  }
}

// Builds both chains from node up to root and strips the shared part from the root end. For
// World/A/B and World/A/C the chains are {B, A, World} and {C, A, World}; i and j drop from 3 to
// 1, and the sibling indexes of B and C decide.
bool Scene::treeBefore(const Node* a, const Node* b) {
  std::vector<const Node*> ca, cb;
  for (const Node* n = a; n; n = n->parent()) ca.push_back(n);
  for (const Node* n = b; n; n = n->parent()) cb.push_back(n);
  if (ca.back() != cb.back()) return ca.back()->space() == Space::World;
  size_t i = ca.size(), j = cb.size();
  while (i > 0 && j > 0 && ca[i - 1] == cb[j - 1]) --i, --j;
  // For a equal to b both counts reach 0 and this gives false, as the strict order std::sort
  // requires.
  if (i == 0) return j > 0;  // a is an ancestor of b (or b itself)
  if (j == 0) return false;
  return ca[i - 1]->siblingIndex() < cb[j - 1]->siblingIndex();
}

Node* Scene::find(const std::string& name) const {
  if (world_->name() == name) return world_.get();
  Node* best = nullptr;
  auto [from, to] = byName_.equal_range(name);
  // Entries with equal names come in no useful order, so each live match is compared to find the
  // first in tree order.
  for (auto it = from; it != to; ++it)
    if (!it->second->destroyed() && (!best || treeBefore(it->second, best))) best = it->second;
  // A world match beats the overlay root, which in turn comes before every node below it.
  if (best && best->space() == Space::World) return best;
  if (overlay_->name() == name) return overlay_.get();
  return best;
}

Node* Scene::findPath(const std::string& path) const {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string p; std::getline(ss, p, '/');)
    if (!p.empty()) parts.push_back(p);
  // Empty parts were dropped, so "/A//B" reads as "A/B", while "" and "/" find nothing.
  if (parts.empty()) return nullptr;
  // Each later name is searched below every match of the names before it, so a path
  // resolves when any branch of the tree fits.
  std::vector<Node*> current = findAll(parts[0]);
  for (size_t i = 1; i < parts.size() && !current.empty(); ++i) {
    std::vector<Node*> next;
    for (Node* c : current) {
      std::vector<Node*> stack;
      for (auto& ch : c->children()) stack.push_back(ch.get());
      // Reversed so that the first child is popped first, which makes the walk depth first in
      // sibling order.
      std::reverse(stack.begin(), stack.end());
      while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Skipping here also leaves out everything below the destroyed node.
        if (n->destroyed()) continue;
        if (n->name() == parts[i]) next.push_back(n);
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
      }
    }
    current = std::move(next);
  }
  if (current.empty()) return nullptr;
  // Prefer what a player can see.
  for (Node* n : current)
    if (n->shown()) return n;
  return current.front();
}

std::vector<Node*> Scene::findAll(const std::string& name) const {
  std::vector<Node*> out;
  for (Node* root : {world_.get(), overlay_.get()})
    if (root->name() == name) out.push_back(root);
  auto [from, to] = byName_.equal_range(name);
  for (auto it = from; it != to; ++it)
    if (!it->second->destroyed()) out.push_back(it->second);
  std::sort(out.begin(), out.end(), treeBefore);
  return out;
}

Node* Scene::spawn(const Template& t, Node& parent, const std::string& name) {
  Node* n = parent.addChild(name);
  // The node is already under its parent when the template runs; an empty template leaves it bare.
  if (t) t(*n);
  return n;
}

void Scene::destroy(Node* node) {
  // Roots cannot be destroyed, and a node already marked is not queued twice.
  if (!node || node->destroyed() || node == world_.get() || node == overlay_.get()) return;
  node->markDestroyed();
  node->subtreeChanged();
  doomed_.push_back(node);
}

// The node is also the task's owner, so cancelling that owner's tasks drops the callback with the
// raw pointer it captured.
void Scene::destroyAfter(Node* node, double seconds) {
  if (!node) return;
  game_.scheduler().after(
      seconds, [this, node] { destroy(node); }, node);
}

size_t Scene::removeDestroyed() {
  size_t removed = 0;
  // Nodes destroyed while a batch is being removed land in the emptied doomed_ and get another
  // round.
  while (!doomed_.empty()) {
    std::vector<Node*> batch;
    batch.swap(doomed_);
    // A node whose ancestor is also doomed goes with the ancestor.
    std::vector<Node*> roots;
    for (Node* n : batch) {
      bool underDoomed = false;
      for (Node* p = n->parent(); p; p = p->parent())
        if (std::find(batch.begin(), batch.end(), p) != batch.end()) {
          underDoomed = true;
          break;
        }
      if (!underDoomed && std::find(roots.begin(), roots.end(), n) == roots.end()) roots.push_back(n);
    }
    // With A and its child B both doomed, only A is a root: freeing it frees B, and the count
    // rises by 1.
    for (Node* n : roots) {
      game_.beforeRemove(*n);
      Node* parent = n->parent();
      auto& sib = const_cast<std::vector<std::unique_ptr<Node>>&>(parent->children());
      auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == n; });
      if (it != sib.end()) {
        // Must come before the free, because unindexing reads the names and children of the
        // subtree.
        unindexSubtree(*n);
        // Ownership is taken out first, so the sibling list is already whole again when the node's
        // destructor runs.
        std::unique_ptr<Node> gone = std::move(*it);
        sib.erase(it);
        gone.reset();
        ++removed;
      }
    }
  }
  return removed;
}

}  // namespace farmisle
