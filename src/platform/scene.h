// The two roots of a scene: the world (map coordinates, seen through the camera) and the
// overlay (the screen-space interface). Finding, spawning and destroying objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/node.h"

namespace farmisle {

class Game;

// A template builds a subtree into a freshly created node.
using Template = std::function<void(Node&)>;

class Scene {
 public:
  explicit Scene(Game& game, std::string name = "");
  ~Scene();

  const std::string& name() const { return name_; }
  Node& world() { return *world_; }
  Node& overlay() { return *overlay_; }
  const Node& world() const { return *world_; }
  const Node& overlay() const { return *overlay_; }

  // The first object with this name, world first, then the overlay; hidden ones included.
  Node* find(const std::string& name) const;
  // Names joined by '/': the first anywhere, each next anywhere below the one before.
  Node* findPath(const std::string& path) const;
  // Every object with this name.
  std::vector<Node*> findAll(const std::string& name) const;

  Node* spawn(const Template& t, Node& parent, const std::string& name);
  // Marks the subtree for removal at the end of the frame; callbacks stop reaching it now.
  void destroy(Node* node);
  void destroyAfter(Node* node, double seconds);

  // Deletes what was marked (the frame's last step). Returns how many roots were removed.
  size_t removeDestroyed();

 private:
  friend class Node;
  // The index of names: every node under the two roots, so a find by name reads the index
  // instead of walking the tree. Nodes join when they are adopted under a root, leave when they
  // are removed (or moved out of the scene), and move when renamed.
  void indexSubtree(Node& subtree);
  void unindexSubtree(Node& subtree);
  void unindexOne(Node& n, const std::string& name);
  // Whether a comes before b in the order of a walk: world before overlay, depth first.
  static bool treeBefore(const Node* a, const Node* b);

  Game& game_;
  std::string name_;
  std::unordered_multimap<std::string, Node*> byName_;
  std::unique_ptr<Node> world_;
  std::unique_ptr<Node> overlay_;
  std::vector<Node*> doomed_;
};

}  // namespace farmisle
