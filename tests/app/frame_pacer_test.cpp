// The window's frame pacing: the display's rate while played or moving, the idle rate once
// untouched and still, back at once on a touch.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

using namespace farmisle;

namespace {

constexpr double kFull = 1.0 / 60, kIdle = 1.0 / 20;

TEST(FramePacer, FullRateWhilePlayedOrMovingIdleRateOtherwise) {
  struct Case {
    const char* what;
    double touch, start;
    bool motion;
    double next;
    bool idle;
  };
  const Case cases[] = {
      {"just touched", 0, 0.5, false, 0.5 + kFull, false},
      {"touched 2.9 s ago", 0, 2.9, false, 2.9 + kFull, false},
      {"untouched for 3 s, nothing moving", 0, 3.0, false, 3.0 + kIdle, true},
      {"untouched, but a fly-in moves", 0, 10, true, 10 + kFull, false},
  };
  for (const Case& c : cases) {
    FramePacer p({});
    p.touched(c.touch);
    p.frameDone(c.start, c.motion);
    EXPECT_NEAR(p.nextFrame(), c.next, 1e-9) << c.what;
    EXPECT_EQ(p.idle(), c.idle) << c.what;
  }
}

TEST(FramePacer, ATouchEndsTheIdleWait) {
  FramePacer p({});
  p.frameDone(5.0, false);
  ASSERT_TRUE(p.idle());
  p.touched(5.01);  // during the idle slot: the next frame as soon as the display allows
  EXPECT_NEAR(p.nextFrame(), 5.0 + kFull, 1e-9);
  EXPECT_FALSE(p.idle());
  p.frameDone(5.0 + kFull, false);  // and the full rate holds for a few seconds
  EXPECT_NEAR(p.nextFrame(), 5.0 + 2 * kFull, 1e-9);
}

TEST(FramePacer, KeepsItsScheduleWithoutCatchingUp) {
  FramePacer p({});
  p.touched(0);
  p.frameDone(0, false);
  p.frameDone(kFull + 0.004, false);  // woke 4 ms late: the next is still on the schedule
  EXPECT_NEAR(p.nextFrame(), 2 * kFull, 1e-9);
  p.frameDone(0.5, false);  // a long stall: a new schedule, no burst of frames
  EXPECT_NEAR(p.nextFrame(), 0.5 + kFull, 1e-9);

  // Where the present waits for the display the frame is not held back a whole period, so a
  // wait never spans a refresh; the idle rate still sleeps.
  FramePacer v({.vsync = true});
  v.touched(0);
  v.frameDone(1, false);
  EXPECT_GT(v.nextFrame(), 1);
  EXPECT_LT(v.nextFrame(), 1 + kFull);
  v.frameDone(4, false);
  EXPECT_NEAR(v.nextFrame(), 4 + kIdle, 1e-9);
}

}  // namespace
