#include "platform/input_router.h"

#include <algorithm>
#include <functional>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/overlay_order.h"
#include "platform/picture_shapes.h"

namespace farmisle {

namespace {

bool catchesPointer(const Node& n) {
  return n.button.has_value() || (n.area && !n.area->trigger) || (n.sprite && n.sprite->raycast);
}

// Overlay nodes in draw order: tree order, subtrees with a higher sorting order later, lifted
// subtrees in their own place.
void overlayOrder(const Node& n, OverlayWalk& walk, std::vector<const Node*>& out, std::vector<Rect>& clips, Rect clip,
                  bool clipped, std::vector<bool>& clippedFlags) {
  if (!n.active() || n.destroyed() || n.localScale.x == 0 || n.localScale.y == 0) return;
  if (walk.defer(n)) return;
  out.push_back(&n);
  clips.push_back(clip);
  clippedFlags.push_back(clipped);
  Rect childClip = clip;
  bool childClipped = clipped;
  if (n.clipChildren) {
    Rect r = n.worldRect();
    if (clipped) {
      float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
      float x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
      r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    childClip = r;
    childClipped = true;
  }
  for (const Node* c : sortedChildren(n)) overlayOrder(*c, walk, out, clips, childClip, childClipped, clippedFlags);
}

void overlayOrder(const Node& root, std::vector<const Node*>& out, std::vector<Rect>& clips,
                  std::vector<bool>& clippedFlags) {
  if (!root.active() || root.destroyed()) return;
  out.push_back(&root);
  clips.push_back({});
  clippedFlags.push_back(false);
  OverlayWalk walk(root);
  walk.run([&](const Node& c) { overlayOrder(c, walk, out, clips, {}, false, clippedFlags); });
}

// Calls fn on each behaviour of the node, from a snapshot, stopping if the node is destroyed.
template <class F>
void dispatch(Node* n, F fn) {
  std::vector<Behaviour*> list;
  for (auto& b : n->behaviours()) list.push_back(b.get());
  for (Behaviour* b : list) {
    if (n->destroyed()) return;
    fn(*b);
  }
}

int drawOrderOf(const Node& n) {
  for (const Node* p = &n; p; p = p->parent())
    if (p->sprite) return p->sprite->order;
  return 0;
}

}  // namespace

void InputRouter::press(Vec2 s) { queue_.push_back({Kind::Press, s, 1}); }
void InputRouter::move(Vec2 s) { queue_.push_back({Kind::Move, s, 1}); }
void InputRouter::release(Vec2 s) { queue_.push_back({Kind::Release, s, 1}); }
void InputRouter::wheel(Vec2 s, float f) { queue_.push_back({Kind::Wheel, s, f}); }
void InputRouter::cancelGesture() { queue_.push_back({Kind::Cancel, {}, 1}); }
void InputRouter::pinchPan(Vec2 middle, Vec2 delta) { queue_.push_back({Kind::PinchPan, middle, 1, delta}); }

void InputRouter::process() {
  released_.reset();
  groundTap_.reset();
  while (!queue_.empty()) {
    Raw r = queue_.front();
    queue_.pop_front();
    switch (r.kind) {
      case Kind::Press:
        onPress(r.screen);
        break;
      case Kind::Move:
        onMove(r.screen);
        break;
      case Kind::Release:
        onRelease(r.screen);
        break;
      case Kind::Wheel:
        // The wheel zooms the map only where the map is seen: not over a dialog, a dimmer or
        // the HUD, as a pan cannot start there either.
        if (!hitOverlay(r.screen)) game_.camera().zoomAbout(r.screen, r.factor);
        break;
      case Kind::PinchPan:
        if (!hitOverlay(r.screen)) game_.camera().pan(r.delta);
        break;
      case Kind::Cancel:
        onCancel();
        break;
    }
  }
}

PointerEvent InputRouter::event(Vec2 s) const {
  PointerEvent e;
  e.screen = s;
  e.world = game_.camera().screenToWorld(s);
  e.time = game_.scheduler().now();
  if (press_) {
    e.pressScreen = press_->screen;
    e.pressWorld = press_->world;
    e.pressTime = press_->time;
  }
  return e;
}

Node* InputRouter::hitOverlay(Vec2 s) const {
  std::vector<const Node*> order;
  std::vector<Rect> clips;
  std::vector<bool> clipped;
  overlayOrder(game_.scene().overlay(), order, clips, clipped);
  for (size_t i = order.size(); i-- > 0;) {
    const Node* n = order[i];
    if (!catchesPointer(*n)) continue;
    if (clipped[i] && !clips[i].contains(s)) continue;
    Rect r = n->worldRect();
    if (n->area && (n->area->size.x != 0 || n->area->size.y != 0))
      r = Rect::centred(n->worldPosition() + n->area->offset, n->area->size * n->worldScale());
    if (r.contains(s)) return const_cast<Node*>(n);
  }
  return nullptr;
}

namespace {

// The ground a node stands on, in the world: its own, else that of the nearest node above it.
ConvexPolygon groundOf(const Node& n) {
  for (const Node* p = &n; p; p = p->parent())
    if (!p->ground.empty()) {
      ConvexPolygon g = p->ground;
      for (Vec2& c : g.corners) c = p->worldPosition() + c * p->worldScale();
      return g;
    }
  return {};
}

// Whether w (in the world) lies on the object's ground or on a seen part of one of its
// pictures: those of the node holding its ground and below, but not of parts that take their
// own presses (bubbles, buttons).
bool seenAt(const Node& n, Vec2 w, PictureShapes& shapes) {
  const Node* holder = &n;
  while (holder && holder->ground.empty()) holder = holder->parent();
  if (!holder) return true;
  if (groundOf(*holder).contains(w)) return true;
  std::vector<const Node*> stack{holder};
  while (!stack.empty()) {
    const Node* p = stack.back();
    stack.pop_back();
    if (!p->active() || p->destroyed() || p->localScale.x == 0 || p->localScale.y == 0) continue;
    if (p != holder && p != &n && (p->area || p->button)) continue;
    if (p->sprite && !p->sprite->picture.empty() && p->sprite->tint.a > 0) {
      Rect r = p->worldRect();
      if (r.w > 0 && r.h > 0 && r.contains(w)) {
        Vec2 at{(w.x - r.x) / r.w, (r.y + r.h - w.y) / r.h};  // the world's y points up
        if ((p->worldScale().x < 0) != p->sprite->flipX) at.x = 1 - at.x;
        if (shapes.covers(p->sprite->picture, {r.w, r.h}, at)) return true;
      }
    }
    for (const auto& c : p->children()) stack.push_back(c.get());
  }
  return false;
}

}  // namespace

// The object drawn in front at the point takes the press, unless the point lies on the ground
// of a smaller object behind it: a picture never hides a smaller object's own cells. A
// building's area is the box of its picture, but it is hit only where the picture is seen.
Node* InputRouter::hitWorld(Vec2 s) const {
  Vec2 w = game_.camera().screenToWorld(s);
  struct Hit {
    Node* node;
    int order;
  };
  std::vector<Hit> hits;
  PictureShapes* shapes = game_.the<PictureShapes>();
  if (Node* g = grabbed_; g && g->activeInHierarchy() && !g->destroyed() && g->area) {
    Vec2 sz = g->area->size.x != 0 || g->area->size.y != 0 ? g->area->size : g->size;
    Rect r = Rect::centred(g->worldPosition() + g->area->offset * g->worldScale(), sz * g->worldScale());
    if (groundOf(*g).contains(w) || (r.contains(w) && (!g->tapsOnPicture || !shapes || seenAt(*g, w, *shapes))))
      return g;
  }
  std::vector<Node*> stack{&game_.scene().world()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->active() || n->destroyed() || n->localScale.x == 0 || n->localScale.y == 0) continue;
    if (n->area && !n->area->trigger) {
      Vec2 sz = n->area->size.x != 0 || n->area->size.y != 0 ? n->area->size : n->size;
      Rect r = Rect::centred(n->worldPosition() + n->area->offset * n->worldScale(), sz * n->worldScale());
      if (r.contains(w) && (!n->tapsOnPicture || !shapes || seenAt(*n, w, *shapes)))
        hits.push_back({n, drawOrderOf(*n)});
    }
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  if (hits.empty()) return nullptr;
  // Later in the tree wins a tie, as it draws later.
  auto front = [](const Hit& a, const Hit& b) { return b.order >= a.order; };
  Hit best = hits.front();
  for (const Hit& h : hits)
    if (front(best, h)) best = h;
  ConvexPolygon bestGround = groundOf(*best.node);
  float bestArea = bestGround.empty() ? 0 : bestGround.area();
  std::optional<Hit> hidden;
  for (const Hit& h : hits) {
    if (h.order > best.order || h.node == best.node) continue;
    ConvexPolygon g = groundOf(*h.node);
    if (g.empty() || !g.contains(w) || g.area() >= bestArea - 1e-4f) continue;
    if (!hidden || front(*hidden, h)) hidden = h;
  }
  return hidden ? hidden->node : best.node;
}

Node* InputRouter::hitTest(Vec2 s) const {
  if (Node* n = hitOverlay(s)) return n;
  return hitWorld(s);
}

bool InputRouter::pointerOverUI() const { return hitOverlay(pointer_) != nullptr; }

// Events go to the nearest node, from the hit one up, that has a button or behaviours.
Node* InputRouter::handlerOf(Node* hit) const {
  for (Node* n = hit; n; n = n->parent())
    if (n->button || !n->behaviours().empty()) return n;
  return hit;
}

void InputRouter::onPress(Vec2 s) {
  pointer_ = s;
  last_ = s;
  if (press_) onCancel();  // a press without its release (focus lost): it ends here
  Node* hit = hitTest(s);
  press_ = Press{hit, hit ? handlerOf(hit) : nullptr, s, game_.camera().screenToWorld(s), game_.scheduler().now()};
  press_->onMap = !hit || hit->space() == Space::World;
  if (!hit) {
    press_->mode = Mode::Panning;
    press_->onGround = true;
    return;
  }
  PointerEvent e = event(s);
  dispatch(press_->handler, [&](Behaviour& b) { b.onPointerDown(e); });
}

void InputRouter::onMove(Vec2 s) {
  Vec2 prev = last_;
  pointer_ = s;
  last_ = s;
  if (!press_) return;
  Press& p = *press_;
  switch (p.mode) {
    case Mode::Panning:
      if (distance(s, p.screen) >= kDragThreshold) p.movedFar = true;
      game_.camera().pan(s - prev);
      return;
    case Mode::Dropped:
    case Mode::Moved:
      return;
    case Mode::Dragging: {
      PointerEvent e = event(s);
      dispatch(p.handler, [&](Behaviour& b) { b.onDrag(e); });
      return;
    }
    case Mode::Pressed:
      break;
  }
  if (distance(s, p.screen) < kDragThreshold) return;
  Node* handler = p.handler;
  PointerEvent moved = event(s);
  dispatch(handler, [&](Behaviour& b) { b.onPressMoved(moved); });
  // The handler may have ended the press (removed itself, or a new press came through it).
  if (!press_ || press_->handler != handler || press_->mode != Mode::Pressed) return;
  bool drags = false;
  for (auto& b : handler->behaviours())
    if (b->wantsDrag()) drags = true;
  if (drags) {
    p.mode = Mode::Dragging;
    PointerEvent e = event(s);
    dispatch(handler, [&](Behaviour& b) { b.onDragBegin(e); });
    if (!press_ || press_->mode != Mode::Dragging) return;
    dispatch(handler, [&](Behaviour& b) { b.onDrag(e); });
  } else if (p.hit->space() == Space::World) {
    // A map object that does not drag: from now on the map pans under the finger, and the
    // object's press is cancelled, so it can never count as a tap.
    p.mode = Mode::Panning;
    p.movedFar = true;
    game_.camera().pan(s - p.screen);
    PointerEvent e = event(s);
    dispatch(handler, [&](Behaviour& b) { b.onPointerCancel(e); });
  } else {
    p.mode = Mode::Moved;
  }
}

void InputRouter::onRelease(Vec2 s) {
  pointer_ = s;
  if (!press_) return;
  PointerEvent e = event(s);
  Press p = *press_;
  press_.reset();
  released_ = e;
  releasedOnMap_ = p.onMap;
  switch (p.mode) {
    case Mode::Panning:
      if (p.onGround && !p.movedFar) groundTap_ = e;
      return;
    case Mode::Dropped:
      return;
    case Mode::Dragging:
      dispatch(p.handler, [&](Behaviour& b) { b.onDragEnd(e); });
      if (!p.handler->destroyed()) dispatch(p.handler, [&](Behaviour& b) { b.onPointerUp(e); });
      return;
    case Mode::Moved:
      dispatch(p.handler, [&](Behaviour& b) { b.onPointerUp(e); });
      return;
    case Mode::Pressed:
      break;
  }
  dispatch(p.handler, [&](Behaviour& b) { b.onPointerUp(e); });
  if (p.handler->destroyed()) return;
  // A click: released over the object it was pressed on.
  Node* over = hitTest(s);
  if (!over || (over != p.hit && !over->isDescendantOf(p.handler) && over != p.handler)) return;
  if (p.handler->button) {
    if (!p.handler->button->enabled || !p.handler->shown()) return;  // a disabled button swallows it
    auto action = p.handler->button->action;                         // copied: the action may destroy the button
    dispatch(p.handler, [&](Behaviour& b) { b.onClick(e); });
    if (action) action();
    return;
  }
  dispatch(p.handler, [&](Behaviour& b) { b.onClick(e); });
}

// A second finger (or a lost window) ends the press: a drag ends where it is, so what it
// carried is put back or dropped by its own rule; any other press is cancelled.
void InputRouter::onCancel() {
  if (!press_) return;
  PointerEvent e = event(pointer_);
  Press p = *press_;
  press_.reset();
  if (p.mode == Mode::Dragging) {
    dispatch(p.handler, [&](Behaviour& b) { b.onDragEnd(e); });
  } else if (p.mode == Mode::Pressed || p.mode == Mode::Moved) {
    dispatch(p.handler, [&](Behaviour& b) { b.onPointerCancel(e); });
  }
}

void InputRouter::forget(const Node& node) {
  if (grabbed_ == &node) grabbed_ = nullptr;
  if (!press_ || press_->mode == Mode::Dropped) return;
  Press& p = *press_;
  if (p.hit != &node && p.handler != &node) return;
  if (p.mode == Mode::Panning) {
    p.hit = p.handler = nullptr;  // the pan goes on without the object it began on
    return;
  }
  if (p.handler != &node && p.mode == Mode::Dragging) {
    p.hit = p.handler;  // a part of the dragged object went; the object still drags
    return;
  }
  Node* handler = p.handler;
  const bool told = handler != &node && !handler->destroyed();
  PointerEvent e = event(pointer_);
  p.mode = Mode::Dropped;
  p.hit = p.handler = nullptr;
  // The handler stays but the part pressed is gone: the press can no longer be a tap.
  if (told) dispatch(handler, [&](Behaviour& b) { b.onPointerCancel(e); });
}

}  // namespace farmisle
