#include "ui/flyins/icon_kho_animation.h"

#include <cmath>
#include <numbers>

#include "platform/node.h"

namespace farmisle {

void IconKhoAnimation::play() {
  t_ = 0;
  check = false;
}

void IconKhoAnimation::update(double dt) {
  Node& n = node();
  if (!check) {
    t_ += dt;
    settling_ = true;
    // A squash and stretch, three times a second.
    float w = static_cast<float>(std::sin(t_ * 2 * std::numbers::pi * 3));
    n.localScale = {1 + 0.12f * w, 1 - 0.12f * w};
    return;
  }
  if (!settling_) return;
  // Back to rest within a few frames.
  float k = static_cast<float>(std::min(1.0, dt * 12));
  n.localScale = n.localScale + (Vec2{1, 1} - n.localScale) * k;
  if (std::fabs(n.localScale.x - 1) < 0.01f && std::fabs(n.localScale.y - 1) < 0.01f) {
    n.localScale = {1, 1};
    settling_ = false;
  }
}

}  // namespace farmisle
