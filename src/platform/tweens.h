// Straight-line moves of a node's position or scale over a duration, in game time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"

namespace farmisle {

class Node;
class Camera;

enum class TweenTarget { LocalPosition, WorldPosition, LocalScale, CameraPosition };

class Tweens {
 public:
  // Moves `node` (or the camera) from where it is to `to` over `seconds`. A new tween of the
  // same node and target replaces the old one. `done` runs after the last step.
  uint64_t start(Node* node, TweenTarget target, Vec2 to, double seconds, std::function<void()> done = {});
  uint64_t moveCamera(Camera* cam, Vec2 to, double seconds, std::function<void()> done = {});
  void cancel(uint64_t id);
  void cancelNode(const Node* node);
  bool running(const Node* node) const;
  void step(double dt);
  size_t size() const { return items_.size(); }

 private:
  struct Item {
    uint64_t id;
    Node* node;
    Camera* cam;
    TweenTarget target;
    Vec2 from, to;
    double duration, elapsed;
    std::function<void()> done;
    bool started;
  };
  Vec2 read(const Item& it) const;
  void write(Item& it, Vec2 v);
  std::vector<Item> items_;
  uint64_t nextId_ = 1;
};

}  // namespace farmisle
