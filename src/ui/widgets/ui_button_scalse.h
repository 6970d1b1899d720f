// The press feedback of an interface button: it shrinks to `ratio` of its size while pressed
// and comes back on release. A press that turns into a drag comes back at once and clicks
// nothing (the input router runs the action only for a press released in place). The resting
// scale is taken once, at the first press, so repeated or interrupted presses never drift;
// a release, a drag, a hide or a disable all return the button to it.
#pragma once

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class UIButtonScalse : public Behaviour {
 public:
  bool b_drag = false;         // the press turned into a drag
  Vec2 PosTouchFirst{0, 0};    // the pointer at the press (screen)
  Vec2 LocalScaleFirst{1, 1};  // the resting scale
  float ratio = 0.8f;

  void onPointerDown(const PointerEvent& e) override;
  void onPressMoved(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerCancel(const PointerEvent& e) override { onPointerUp(e); }
  void onDisable() override { restore(); }
  // Back to the resting scale, if the button still shows the press.
  void restore();
  bool pressed() const { return pressed_; }

 private:
  bool rested_ = false;  // LocalScaleFirst was taken
  bool pressed_ = false;
};

}  // namespace farmisle
