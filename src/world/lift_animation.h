// The animation of a lifted building's indicator (`GridObject.anim`): while lifted its picture
// floats gently above the footprint; with the "hadat" switch on it settles onto the ground.
#pragma once

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class LiftAnimation : public Behaviour {
 public:
  bool hadat = false;
  // How high the picture floats, in world units.
  float lift = 0.25f;
  static constexpr double kSettleSeconds = 0.4;

  void SetBool(const char* name, bool on);
  void onEnable() override;
  void update(double dt) override;
  // The picture's height above its resting place now.
  float height() const { return height_; }

 private:
  void place();
  Vec2 rest_{0, 0};
  bool restKnown_ = false;
  double t_ = 0;
  double settle_ = 0;
  float height_ = 0;
};

}  // namespace farmisle
