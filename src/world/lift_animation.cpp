/*
 * Drives one picture, child 0, by a height recomputed on every update and added to its resting
 * place.
 */
#include "world/lift_animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/node.h"

namespace farmisle {

void LiftAnimation::SetBool(const char* name, bool on) {
  if (std::strcmp(name, "hadat") != 0) return;
  if (on && !hadat) settle_ = 0;
  hadat = on;
}

void LiftAnimation::onEnable() {
  hadat = false;
  t_ = 0;
  // Read once, since a later enable may find the picture still raised.
  if (Node* pic = node().child(0); pic && !restKnown_) {
    rest_ = pic->localPosition;
    restKnown_ = true;
  }
  height_ = lift;
  place();
}

void LiftAnimation::update(double dt) {
  if (hadat) {
    settle_ += dt;
    float k = static_cast<float>(std::min(settle_ / kSettleSeconds, 1.0));
    // Shrinks the already reduced height, so the fall outpaces a linear one and ends at exactly 0
    // when k is 1.
    height_ = std::max(0.f, height_ * (1 - k));
  } else {
    t_ += dt;
    height_ = lift * (0.75f + 0.25f * static_cast<float>(std::sin(t_ * 4.0)));
  }
  place();
}

void LiftAnimation::place() {
  if (Node* pic = node().child(0); pic && restKnown_) pic->localPosition = rest_ + Vec2{0, height_};
}

}  // namespace farmisle
