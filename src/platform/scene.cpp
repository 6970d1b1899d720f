#include "platform/scene.h"

#include <algorithm>
#include <sstream>

#include "platform/behaviour.h"
#include "platform/game.h"

namespace farmisle {

Scene::Scene(Game& game, std::string name)
    : game_(game), name_(std::move(name)), world_(std::make_unique<Node>("World")),
      overlay_(std::make_unique<Node>("Canvas")) {
  world_->game_ = &game;
  overlay_->game_ = &game;
}

Scene::~Scene() {
  // Behaviours are torn down while the game still knows them.
  world_.reset();
  overlay_.reset();
}

Node* Scene::find(const std::string& name) const {
  if (world_->name() == name) return world_.get();
  if (Node* n = world_->find(name)) return n;
  if (overlay_->name() == name) return overlay_.get();
  return overlay_->find(name);
}

Node* Scene::findPath(const std::string& path) const {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string p; std::getline(ss, p, '/');)
    if (!p.empty()) parts.push_back(p);
  if (parts.empty()) return nullptr;
  // Each later name is searched below every match of the names before it, so a path
  // resolves when any branch of the tree fits.
  std::vector<Node*> current = findAll(parts[0]);
  for (size_t i = 1; i < parts.size() && !current.empty(); ++i) {
    std::vector<Node*> next;
    for (Node* c : current) {
      std::vector<Node*> stack;
      for (auto& ch : c->children()) stack.push_back(ch.get());
      std::reverse(stack.begin(), stack.end());
      while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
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
  for (const Node* root : {world_.get(), overlay_.get()}) {
    std::vector<const Node*> stack{root};
    while (!stack.empty()) {
      const Node* n = stack.back();
      stack.pop_back();
      if (n->destroyed()) continue;
      if (n->name() == name) out.push_back(const_cast<Node*>(n));
      for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
    }
  }
  return out;
}

Node* Scene::spawn(const Template& t, Node& parent, const std::string& name) {
  Node* n = parent.addChild(name);
  if (t) t(*n);
  return n;
}

void Scene::destroy(Node* node) {
  if (!node || node->destroyed() || node == world_.get() || node == overlay_.get()) return;
  node->markDestroyed();
  doomed_.push_back(node);
}

void Scene::destroyAfter(Node* node, double seconds) {
  if (!node) return;
  game_.scheduler().after(seconds, [this, node] { destroy(node); }, node);
}

size_t Scene::removeDestroyed() {
  size_t removed = 0;
  while (!doomed_.empty()) {
    std::vector<Node*> batch;
    batch.swap(doomed_);
    // A node whose ancestor is also doomed goes with the ancestor.
    std::vector<Node*> roots;
    for (Node* n : batch) {
      bool underDoomed = false;
      for (Node* p = n->parent(); p; p = p->parent())
        if (std::find(batch.begin(), batch.end(), p) != batch.end()) { underDoomed = true; break; }
      if (!underDoomed && std::find(roots.begin(), roots.end(), n) == roots.end()) roots.push_back(n);
    }
    for (Node* n : roots) {
      game_.beforeRemove(*n);
      Node* parent = n->parent();
      auto& sib = const_cast<std::vector<std::unique_ptr<Node>>&>(parent->children());
      auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == n; });
      if (it != sib.end()) {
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
