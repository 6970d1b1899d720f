// One scene object: a name, a parent, ordered children, a local transform, whether it is
// active, optional visual parts, and the behaviours that give it logic.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/geometry.h"
#include "platform/node_parts.h"
#include "platform/polygon.h"

namespace farmisle {

class Behaviour;
class Game;
class Mesh;
class Node;
class Scene;

enum class Space { World, Overlay };

// A node's optional area. It is set or cleared whole (`n.area = Area{...}`, `n.area.reset()`)
// and read through `->`, so the tree always knows which subtrees hold trigger areas and the
// trigger step visits only those.
class AreaSlot {
 public:
  explicit AreaSlot(Node* owner) : owner_(owner) {}
  AreaSlot(const AreaSlot&) = delete;
  AreaSlot& operator=(const AreaSlot& o) {
    set(o.value_);
    return *this;
  }
  AreaSlot& operator=(const Area& a) {
    set(a);
    return *this;
  }
  void reset() { set(std::nullopt); }
  explicit operator bool() const { return value_.has_value(); }
  bool has_value() const { return value_.has_value(); }
  const Area* operator->() const { return &*value_; }
  const Area& operator*() const { return *value_; }
  bool isTrigger() const { return value_ && value_->trigger; }

 private:
  void set(std::optional<Area> a);
  Node* owner_;
  std::optional<Area> value_;
};

class Node {
 public:
  explicit Node(std::string name = "");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- identity and hierarchy
  const std::string& name() const { return name_; }
  void setName(std::string n);
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

  // Creates a child at the end of the list (it starts at the frame's start point).
  Node* addChild(std::string name);
  // Takes an existing subtree under this node at index `at` (end when out of range).
  Node* adopt(std::unique_ptr<Node> node, size_t at = SIZE_MAX);
  // Moves this node under another parent, keeping its world position.
  void setParent(Node* newParent, bool keepWorldPosition = true);
  size_t siblingIndex() const;
  void setSiblingIndex(size_t i);

  // First descendant (depth first, tree order) with that name; this node is not included.
  Node* find(const std::string& name) const;
  // A child by name, one level down.
  Node* childNamed(const std::string& name) const;
  Node* root();
  Space space() const;
  // Names from the root down, joined by '/'.
  std::string path() const;
  bool isDescendantOf(const Node* other) const;

  // ---- transform (overlay: logical pixels, y down; world: world units, y up)
  Vec2 localPosition{0, 0};
  Vec2 localScale{1, 1};
  Vec2 size{0, 0};  // the node's rectangle, centred on its position, before scale
  float depth = 0;  // a world z kept for callers that save it; not used for drawing

  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 p);
  Vec2 worldScale() const;
  Rect worldRect() const;  // the rectangle in its space (world or overlay pixels)

  // ---- state
  bool active() const { return active_; }
  void setActive(bool on);
  // Active and every ancestor active.
  bool activeInHierarchy() const;
  // What a player could see: active in hierarchy and no ancestor scaled to zero.
  bool shown() const;
  bool destroyed() const { return destroyed_; }

  // Subtrees of the overlay with a sorting order draw above those without (notices: 200).
  std::optional<int> sortingOrder;
  // A lifted overlay subtree leaves its parent's drawing and hit order: it is drawn (and hit)
  // at the overlay's top level, with this sorting order, outside any clip of its parents.
  std::optional<int> liftOrder;
  // Children are drawn and hit only inside this node's rectangle (scroll lists).
  bool clipChildren = false;
  // This subtree's look changes by itself all the time (a turning fan, a swaying crop): a
  // window left alone may draw that change at a lower rate.
  bool ambient = false;

  // ---- parts
  std::optional<Sprite> sprite;
  std::optional<Label> label;
  std::optional<Button> button;
  AreaSlot area{this};
  // The ground a map object stands on (its cells), in its own frame; the areas below it stand
  // on it too. A press on an object's ground reaches it even where a bigger object's picture
  // hides it.
  ConvexPolygon ground;
  // A map object whose area takes a press only where its pictures are seen (or on its
  // ground), so the empty corners of a picture's box never cover a neighbour.
  bool tapsOnPicture = false;

  Sprite& spriteRef() {
    if (!sprite) sprite.emplace();
    return *sprite;
  }
  Label& labelRef() {
    if (!label) label.emplace();
    return *label;
  }

  // ---- behaviours
  template <class T, class... Args>
  T* add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = b.get();
    attach(std::move(b));
    return raw;
  }
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  // Its first mesh behaviour (what get<Mesh>() finds), known without a search: the renderer
  // asks every node each frame.
  const Mesh* mesh() const { return mesh_; }

  // Set by the scene for nodes it owns; behaviours reach the game through it.
  Game* game() const;
  // The scene whose tree holds this node, or null while it is detached.
  Scene* scene() const;

 private:
  friend class Scene;
  friend class Game;
  void attach(std::unique_ptr<Behaviour> b);
  void markDestroyed();
  void notifyEnabled(bool wasShown);
  friend class AreaSlot;
  friend class TriggerSystem;
  // Add d to the count of ticking behaviours (trigger areas) of this node and every ancestor;
  // the game's lists of them are made again.
  void addTicking(int d);
  void addTriggers(int d);
  // Adds d to a count of this node and every ancestor; returns the root.
  Node* addUpwards(int Node::*count, int d);
  // This subtree was shown, hidden, destroyed or moved among its siblings: the game's lists of
  // ticking behaviours and trigger areas are made again if it holds any.
  void subtreeChanged() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool active_ = true;
  bool destroyed_ = false;
  Game* game_ = nullptr;    // set on roots; children ask their root
  Scene* scene_ = nullptr;  // set on roots
  bool indexed_ = false;    // in its scene's index of names
  int ticking_ = 0;         // behaviours in this subtree that get update or fixedUpdate
  int triggers_ = 0;        // trigger areas in this subtree
  const Mesh* mesh_ = nullptr;
};

}  // namespace farmisle
