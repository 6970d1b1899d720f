/*
 * Passes SDL pointer events on to the game's InputRouter as press, move, release, wheel and pinch
 * calls, with each point first mapped to logical coordinates. Mouse and touch shut each other out:
 * while one holds a press, a new press by the other is swallowed. The fingers' last points live in
 * fingers_, which handle() updates before pinchStep() compares its first two entries with the
 * distance and middle of the step before. cancel() drops all of this state without sending a
 * release.
 */
#include "app/pointer_input.h"

#include <cmath>

#include "platform/game.h"

namespace farmisle {

// SDL gives a finger's place as a fraction of the window, so 0.5 in a window 1600 wide is 800
// before the mapping.
Vec2 PointerInput::fingerPoint(const SDL_TouchFingerEvent& f, Vec2 windowSize) const {
  return toLogical_({f.x * windowSize.x, f.y * windowSize.y});
}

bool PointerInput::handle(const SDL_Event& e, Game& game, Vec2 windowSize) {
  InputRouter& in = game.input();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touching_) return true;
      lastMouse_ = toLogical_({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      mouseDown_ = true;
      in.press(lastMouse_);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || touching_) return true;
      lastMouse_ = toLogical_({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      in.move(lastMouse_);
      return true;
    case SDL_MOUSEBUTTONUP:
      // A button release without a recorded press, as after cancel(), goes no further.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
      lastMouse_ = toLogical_({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      mouseDown_ = false;
      in.release(lastMouse_);
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return true;
      Vec2 at = toLogical_({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
      // Notches multiply: two zoom by 1.12 * 1.12 = 1.2544, and the same two backwards undo it.
      in.wheel(at, std::pow(kWheelStep, notches));
      return true;
    }
    case SDL_FINGERDOWN: {
      if (mouseDown_) return true;
      Vec2 p = fingerPoint(e.tfinger, windowSize);
      fingers_[e.tfinger.fingerId] = p;
      if (fingers_.size() == 1 && !pinching_) {
        touching_ = true;
        primary_ = e.tfinger.fingerId;
        in.press(p);
      } else if (fingers_.size() == 2) {
        // The tap or drag in progress becomes a pinch.
        in.cancelGesture();
        pinching_ = true;
        auto it = fingers_.begin();
        Vec2 a = it->second, b = std::next(it)->second;
        pinchDistance_ = distance(a, b);
        pinchMiddle_ = lerp(a, b, 0.5f);
      }
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      it->second = fingerPoint(e.tfinger, windowSize);
      if (pinching_)
        pinchStep(game);
      else if (e.tfinger.fingerId == primary_)
        in.move(it->second);
      return true;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      Vec2 p = fingerPoint(e.tfinger, windowSize);
      fingers_.erase(it);
      if (!pinching_ && e.tfinger.fingerId == primary_) in.release(p);
      // With a third finger lifted, the first two entries may be another pair, so the pinch is
      // measured afresh; otherwise the next step would jump.
      if (pinching_ && fingers_.size() == 2) {
        auto f = fingers_.begin();
        pinchDistance_ = distance(f->second, std::next(f)->second);
        pinchMiddle_ = lerp(f->second, std::next(f)->second, 0.5f);
      }
      // A pinch ends when every finger is up; a lone finger left behind does not press.
      if (fingers_.empty()) {
        pinching_ = false;
        touching_ = false;
      }
      return true;
    }
    default:
      return false;
  }
}

void PointerInput::pinchStep(Game& game) {
  // One finger left of a pinch neither zooms nor pans.
  if (fingers_.size() < 2) return;
  auto it = fingers_.begin();
  Vec2 a = it->second, b = std::next(it)->second;
  float d = distance(a, b);
  Vec2 mid = lerp(a, b, 0.5f);
  // Fingers moving from 200 to 220 apart zoom by 1.1; distances of 1 or less are skipped, as their
  // ratio could be huge or a division by zero.
  if (pinchDistance_ > 1 && d > 1) game.input().wheel(mid, d / pinchDistance_);
  // Through the router, which leaves the map alone under the interface; the camera keeps its
  // lock check inside pan.
  game.input().pinchPan(mid, mid - pinchMiddle_);
  pinchDistance_ = d;
  pinchMiddle_ = mid;
}

void PointerInput::cancel(Game& game) {
  // Cancelled, not released: a press the window lost never counts as a tap.
  if (mouseDown_ || touching_) game.input().cancelGesture();
  mouseDown_ = false;
  touching_ = pinching_ = false;
  fingers_.clear();
}

}  // namespace farmisle
