// Keeps a full-screen panel (the HUD, a dialog) inside the device's safe area: the panel is
// laid out for the whole 1280x720 screen and is fitted, whole and unstretched, into the safe
// area, centred; it is fitted again whenever the safe area changes. On the desktop the safe
// area is the whole window, so nothing moves.
#pragma once

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class PinToSafeArea : public Behaviour {
 public:
  Rect lastSafeArea{0, 0, 0, 0};

  void start() override;
  void update(double dt) override;
  void ApplySafeArea(Rect area);

 private:
  Vec2 basePosition_{0, 0};
  Vec2 baseScale_{1, 1};
};

}  // namespace farmisle
