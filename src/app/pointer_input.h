// Turns SDL mouse and touch events into the game's pointer input. The left mouse button and
// the first finger press, move and release; the wheel zooms about the pointer; a second
// finger turns the touch into a pinch that zooms about the fingers' middle and pans with it.
// Mouse events SDL makes up from touches are ignored, so a touch never counts twice.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "platform/geometry.h"

namespace farmisle {

class Game;

class PointerInput {
 public:
  // Maps a point in window coordinates to the logical 1280x720 screen.
  using ToLogical = std::function<Vec2(Vec2 window)>;
  explicit PointerInput(ToLogical toLogical) : toLogical_(std::move(toLogical)) {}

  // Handles one event; `windowSize` (in window coordinates) places the fingers. True when the
  // event was pointer input.
  bool handle(const SDL_Event& e, Game& game, Vec2 windowSize);
  // The window lost the pointer (focus gone): a press in progress is cancelled.
  void cancel(Game& game);

  static constexpr float kWheelStep = 1.12f;  // zoom factor per wheel notch

 private:
  Vec2 fingerPoint(const SDL_TouchFingerEvent& f, Vec2 windowSize) const;
  void pinchStep(Game& game);

  ToLogical toLogical_;
  bool mouseDown_ = false;
  Vec2 lastMouse_{};
  std::map<SDL_FingerID, Vec2> fingers_;  // logical points
  SDL_FingerID primary_ = 0;
  bool touching_ = false;
  bool pinching_ = false;
  float pinchDistance_ = 0;
  Vec2 pinchMiddle_{};
};

}  // namespace farmisle
