// Turns raw pointer input into the game's pointer events, deciding once what a press is and
// telling only the object that owns it:
// - a tap: released within the drag threshold of where it began; the object it landed on gets
//   its release and, released over it, its click (a press on open map ground is a ground tap,
//   which the map's tools read);
// - a drag of an object that wants drags: begin, moves and end on that object, wherever the
//   pointer is by then;
// - a pan: a press on open ground, or on a map object that does not drag, moved past the
//   threshold; the object gets a cancel, never a release;
// - a press on the interface that moved but does not drag stays that element's: it gets its
//   release and no click.
// Whatever a press holds is dropped when it leaves the tree before the release (its handler
// gets a cancel if it stays): a later release reaches nothing.
#pragma once

#include <deque>
#include <optional>

#include "platform/geometry.h"
#include "platform/pointer_event.h"

namespace farmisle {

class Game;
class Node;

class InputRouter {
 public:
  explicit InputRouter(Game& game) : game_(game) {}

  // Raw input in logical screen pixels, queued and handled at the frame's input step.
  void press(Vec2 screen);
  void move(Vec2 screen);
  void release(Vec2 screen);
  void wheel(Vec2 screen, float zoomFactor);
  void cancelGesture();  // a second finger came down: the press becomes a pinch
  // A pinch's pan of the map, by a screen delta about its middle: like a wheel, ignored where
  // the interface covers that point (and by the camera while it is locked).
  void pinchPan(Vec2 middle, Vec2 delta);

  // Handles what was queued (the first step of every frame).
  void process();

  // Whether the pointer is over an active interface element now.
  bool pointerOverUI() const;
  bool pointerDown() const { return press_.has_value(); }
  Vec2 pointerScreen() const { return pointer_; }
  // The release handled in this frame's input step, with where its press began, whatever it
  // landed on (read to know that the player touched the screen, not to act on the release).
  const std::optional<PointerEvent>& releasedThisFrame() const { return released_; }
  // Whether that release ends a press that began on the map (an object or open ground), not
  // on the interface.
  bool releasedOnMap() const { return released_ && releasedOnMap_; }
  // A tap on open map ground (no object, no interface under the press) handled in this frame's
  // input step: the map's tools (road drawing) act on it and on nothing else.
  const std::optional<PointerEvent>& groundTapThisFrame() const { return groundTap_; }

  // A node about to be removed: a press that holds it lets go of it.
  void forget(const Node& node);

  // A map object that takes every press on its ground or its seen pictures, whatever else
  // lies there (a building lifted to be moved); null for none.
  void grab(Node* node) { grabbed_ = node; }
  Node* grabbed() const { return grabbed_; }

  // The node the pointer would hit at a screen point: the overlay first, then the map.
  Node* hitTest(Vec2 screen) const;
  Node* hitOverlay(Vec2 screen) const;
  Node* hitWorld(Vec2 screen) const;

  // Movement (in logical pixels) after which a press becomes a drag.
  static constexpr float kDragThreshold = 10;

 private:
  enum class Kind { Press, Move, Release, Wheel, Cancel, PinchPan };
  struct Raw {
    Kind kind;
    Vec2 screen;
    float factor;
    Vec2 delta{};
  };
  void onPress(Vec2 s);
  void onMove(Vec2 s);
  void onRelease(Vec2 s);
  void onCancel();
  PointerEvent event(Vec2 s) const;
  Node* handlerOf(Node* hit) const;

  Game& game_;
  std::deque<Raw> queue_;
  Vec2 pointer_{-1, -1};
  // What a press has become so far.
  enum class Mode {
    Pressed,   // within the threshold: still a tap
    Moved,     // an interface element that does not drag, moved: release, no click
    Dragging,  // an object that drags
    Panning,   // the map follows the pointer
    Dropped,   // its object left the tree, or a pinch took over: the rest is ignored
  };
  struct Press {
    Node* hit;      // what the press landed on (null: open ground)
    Node* handler;  // where its events go
    Vec2 screen, world;
    double time;
    Mode mode = Mode::Pressed;
    bool onMap = false;     // began on the map (an object or open ground), not the interface
    bool onGround = false;  // began on open map ground
    bool movedFar = false;  // a ground press moved past the threshold: not a tap
  };
  std::optional<Press> press_;
  Vec2 last_{};
  std::optional<PointerEvent> released_;
  bool releasedOnMap_ = false;
  std::optional<PointerEvent> groundTap_;
  Node* grabbed_ = nullptr;
};

}  // namespace farmisle
