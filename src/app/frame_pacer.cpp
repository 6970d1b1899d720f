#include "app/frame_pacer.h"

#include <algorithm>

namespace farmisle {

namespace {
// How much earlier than a display period a frame may start when the present waits for the
// display, so that the wait never spans a refresh.
constexpr double kVsyncSlack = 0.002;
}  // namespace

void FramePacer::touched(double now) {
  lastTouch_ = now;
  idle_ = false;
  next_ = std::min(next_, lastStart_ + 1.0 / rates_.display);
}

void FramePacer::frameDone(double start, bool motion) {
  const double full = 1.0 / rates_.display;
  // Motion keeps the full rate; so does a touch for a few seconds after it.
  idle_ = start - lastTouch_ >= rates_.idleAfter && !motion;
  // Frames keep to their schedule (a late wake-up does not slow the rate), but one that came
  // more than a period late starts a new schedule rather than catching up.
  const double base = !rates_.vsync && start >= next_ && start < next_ + full ? next_ : start;
  const double period = rates_.vsync ? full - kVsyncSlack : full;
  lastStart_ = start;
  next_ = base + (idle_ ? 1.0 / rates_.idle : period);
}

}  // namespace farmisle
