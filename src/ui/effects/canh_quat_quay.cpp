/*
 * Builds a fan out of circle sprites and turns it by moving the dots, not by rotating a node.
 * build creates the dots once and keeps their pointers in `dots_`; update then changes the angle
 * and turn recomputes each dot's position from it.
 */
#include "ui/effects/canh_quat_quay.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/node.h"

namespace farmisle {

CanhQuatQuay* CanhQuatQuay::build(Node& parent, Vec2 pos, float radius, int order) {
  Node* n = parent.addChild("CanhQuatQuay");
  n->localPosition = pos;
  n->size = {2 * radius, 2 * radius};
  n->ambient = true;  // it turns all the time
  auto* fan = n->add<CanhQuatQuay>();
  fan->radius_ = radius;
  // Each blade is a row of overlapping dots that widens outward, over a dark hub.
  for (int k = 0; k < kBlades; ++k)
    for (int d = 0; d < kDotsPerBlade; ++d) {
      // turn finds a dot at k * kDotsPerBlade + d, so the dots must be added blade by blade, hub
      // outward.
      Node* dot = n->addChild("blade" + std::to_string(k) + "_" + std::to_string(d));
      float s = radius * (0.28f + 0.08f * static_cast<float>(d));
      dot->size = {s, s};
      Sprite& sp = dot->spriteRef();
      sp.picture = "shape:circle";
      sp.tint = {236, 240, 244, 255};
      sp.order = order;
      fan->dots_.push_back(dot);
    }
  Node* hub = n->addChild("hub");
  hub->size = {radius * 0.34f, radius * 0.34f};
  hub->spriteRef().picture = "shape:circle";
  hub->sprite->tint = {90, 96, 104, 255};
  hub->sprite->order = order + 1;
  // Places the dots before the first update; until then they have no positions of their own.
  fan->turn();
  return fan;
}

void CanhQuatQuay::update(double dt) {
  z -= static_cast<float>(dt) * speed;
  // Keeps the angle small so the float stays precise over a long run; fmod keeps the sign, so a
  // falling z stays between -360 and 0.
  z = std::fmod(z, 360.0f);
  turn();
}

void CanhQuatQuay::turn() {
  const float rad = std::numbers::pi_v<float> / 180.0f;
  for (int k = 0; k < kBlades; ++k) {
    // The three blades stand 120 degrees apart.
    float a = (z + 360.0f * static_cast<float>(k) / kBlades) * rad;
    for (int d = 0; d < kDotsPerBlade; ++d) {
      float r = radius_ * (0.25f + 0.2f * static_cast<float>(d));
      dots_[static_cast<size_t>(k * kDotsPerBlade + d)]->localPosition = {r * std::cos(a), r * std::sin(a)};
    }
  }
}

}  // namespace farmisle
