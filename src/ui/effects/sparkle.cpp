/*
 * Spreads stars from the node's centre along directions fixed in start. Each update works out
 * position, alpha and size from the age alone, so no rounding builds up in the stars.
 */
#include "ui/effects/sparkle.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/game.h"

namespace farmisle {

Template Sparkle::hieuUng() {
  return [](Node& n) { n.add<Sparkle>(); };
}

void Sparkle::start() {
  Random& rnd = game().random();
  for (int k = 0; k < kStars; ++k) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kStars + rnd.range(-0.2f, 0.2f);
    Node* s = node().addChild("star");
    s->size = {26, 26};
    Sprite& sp = s->spriteRef();
    sp.picture = "emoji:2728";
    stars_.push_back({s, {std::cos(a), std::sin(a)}, rnd.range(50.f, 90.f)});
  }
  // Sets the starting pose at once: stars at the centre, fully opaque.
  update(0);
}

void Sparkle::update(double dt) {
  age_ += dt;
  if (worldPoint) node().localPosition = game().camera().worldToScreen(*worldPoint);
  float t = static_cast<float>(std::min(1.0, age_ / kLife));
  // Out fast, then slowing; fading in the second half.
  float out = 1 - (1 - t) * (1 - t);
  // At t = 0.75 alpha is 0.5, out is 0.9375 and the size below is 16.25.
  float alpha = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2;
  for (Star& s : stars_) {
    s.node->localPosition = s.direction * (s.reach * out);
    s.node->sprite->tint.a = static_cast<uint8_t>(255 * alpha);
    float size = 26 * (1 - 0.5f * t);
    s.node->size = {size, size};
    if (t >= 1) s.node->setActive(false);
  }
}

}  // namespace farmisle
