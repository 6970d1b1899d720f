// Turns raw pointer input into the game's pointer events: press, release, click and drag,
// routed to the interface first and the map second. A drag always ends with its release on
// the object where it began, wherever the pointer is by then. A drag that nothing handles
// pans the camera.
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

  // Handles what was queued (the first step of every frame).
  void process();

  // Whether the pointer is over an active interface element now.
  bool pointerOverUI() const;
  bool pointerDown() const { return target_.has_value() || panning_; }
  Vec2 pointerScreen() const { return pointer_; }
  // The release handled in this frame's input step, with where its press began, whatever it
  // landed on (map tools such as road drawing act on every release).
  const std::optional<PointerEvent>& releasedThisFrame() const { return released_; }
  // Whether that release ends a press that began on the map (an object or open ground), not
  // on the interface.
  bool releasedOnMap() const { return released_ && releasedOnMap_; }

  // The node the pointer would hit at a screen point: the overlay first, then the map.
  Node* hitTest(Vec2 screen) const;
  Node* hitOverlay(Vec2 screen) const;
  Node* hitWorld(Vec2 screen) const;

  // Movement (in logical pixels) after which a press becomes a drag.
  static constexpr float kDragThreshold = 10;

 private:
  enum class Kind { Press, Move, Release, Wheel, Cancel };
  struct Raw {
    Kind kind;
    Vec2 screen;
    float factor;
  };
  void onPress(Vec2 s);
  void onMove(Vec2 s);
  void onRelease(Vec2 s);
  PointerEvent event(Vec2 s) const;
  Node* handlerOf(Node* hit) const;

  Game& game_;
  std::deque<Raw> queue_;
  Vec2 pointer_{-1, -1};
  struct Press {
    Node* hit;      // what the press landed on
    Node* handler;  // where its events go
    Vec2 screen, world;
    double time;
    bool dragging = false;
    bool dragHandled = false;
  };
  std::optional<Press> target_;
  bool panning_ = false;
  Vec2 last_{};
  PointerEvent lastPress_{};
  std::optional<PointerEvent> released_;
  bool releasedOnMap_ = false;
};

}  // namespace farmisle
