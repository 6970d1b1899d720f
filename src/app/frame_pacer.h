// When the window's next frame is due. Frames follow the display's rate while the player is
// playing or something moves; once nobody has touched the game for a few seconds and nothing
// but the ambient animations (waves, swaying crops, fans) has moved, they drop to an idle rate,
// and come back at the first touch or new motion. (A countdown's second is then shown by the
// next idle frame, at most a twentieth of a second late: a late island's hundreds of ticks are
// spread over the second, so waking for each would be the full rate again.)
#pragma once

namespace farmisle {

class FramePacer {
 public:
  struct Rates {
    double display = 60;   // frames a second while playing
    double idle = 20;      // frames a second while idle
    double idleAfter = 3;  // seconds without a touch before idle
    // The present waits for the display: a full-rate frame is not held back, only kept from
    // running ahead when the driver says it waits but does not.
    bool vsync = false;
  };
  explicit FramePacer(Rates rates) : rates_(rates) {}

  // A press, release, drag, wheel or key at `now` (seconds): the next frame comes as soon as
  // the display allows.
  void touched(double now);
  // A frame started at `start` is done; `motion` when it moved something other than ambient
  // animation.
  void frameDone(double start, bool motion);

  // When the next frame should start.
  double nextFrame() const { return next_; }
  // Whether the last frame was paced at the idle rate.
  bool idle() const { return idle_; }

 private:
  Rates rates_;
  double lastTouch_ = 0;
  double lastStart_ = 0;
  double next_ = 0;
  bool idle_ = false;
};

}  // namespace farmisle
