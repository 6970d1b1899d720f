/*
 * Keeps a list of tweens and moves each along a straight line by elapsed time over duration.
 * Starting one only queues it; step() reads its start point, writes the values, removes what has
 * ended and then runs the callbacks. A duration below zero marks an item for removal.
 */
#include "platform/tweens.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/node.h"

namespace farmisle {

// The replaced tween's callback is dropped without running. A negative time counts as 0, so the
// tween ends in its first step.
uint64_t Tweens::start(Node* node, TweenTarget target, Vec2 to, double seconds, std::function<void()> done) {
  std::erase_if(items_, [&](const Item& i) { return i.node == node && i.target == target; });
  uint64_t id = nextId_++;
  items_.push_back({id, node, nullptr, target, {}, to, std::max(0.0, seconds), 0, std::move(done), false});
  return id;
}

uint64_t Tweens::moveCamera(Camera* cam, Vec2 to, double seconds, std::function<void()> done) {
  std::erase_if(items_, [&](const Item& i) { return i.cam == cam; });
  uint64_t id = nextId_++;
  // With an unclamped goal the camera would reach the edge early and stand there for the rest of
  // the time.
  to = cam->clamped(to);  // a glide keeps to the ground the player's pan keeps to
  items_.push_back(
      {id, nullptr, cam, TweenTarget::CameraPosition, {}, to, std::max(0.0, seconds), 0, std::move(done), false});
  return id;
}

void Tweens::cancel(uint64_t id) {
  std::erase_if(items_, [&](const Item& i) { return i.id == id; });
}

// Camera items hold a null node, so a null argument would match them.
void Tweens::cancelNode(const Node* node) {
  std::erase_if(items_, [&](const Item& i) { return i.node == node; });
}

bool Tweens::running(const Node* node) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.node == node; });
}

Vec2 Tweens::read(const Item& it) const {
  switch (it.target) {
    case TweenTarget::LocalPosition:
      return it.node->localPosition;
    case TweenTarget::WorldPosition:
      return it.node->worldPosition();
    case TweenTarget::LocalScale:
      return it.node->localScale;
    case TweenTarget::CameraPosition:
      return it.cam->position;
  }
  return {};
}

void Tweens::write(Item& it, Vec2 v) {
  switch (it.target) {
    case TweenTarget::LocalPosition:
      it.node->localPosition = v;
      break;
    case TweenTarget::WorldPosition:
      it.node->setWorldPosition(v);
      break;
    case TweenTarget::LocalScale:
      it.node->localScale = v;
      break;
    case TweenTarget::CameraPosition:
      it.cam->position = it.cam->clamped(v);
      break;
  }
}

// The start point is read on the first step, so a tween begun this frame moves from where
// the node stands when tweens run.
void Tweens::step(double dt) {
  // Callbacks wait until the list is no longer walked, as one may start or cancel tweens.
  std::vector<std::function<void()>> finished;
  for (auto& it : items_) {
    if (it.node && it.node->destroyed()) {
      // A destroyed node's tween ends without its callback.
      it.duration = -1;
      continue;
    }
    if (!it.started) {
      it.from = read(it);
      it.started = true;
    }
    it.elapsed += dt;
    // Half a second into 2 gives t 0.25; a duration of 0 gives 1 and avoids the division.
    double t = it.duration <= 0 ? 1.0 : std::min(1.0, it.elapsed / it.duration);
    write(it, lerp(it.from, it.to, static_cast<float>(t)));
    if (t >= 1.0) {
      if (it.done) finished.push_back(std::move(it.done));
      it.duration = -1;
    }
  }
  std::erase_if(items_, [](const Item& i) { return i.duration < 0; });
  for (auto& f : finished) f();
}

}  // namespace farmisle
