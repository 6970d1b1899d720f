#include "ui/notices/notice_motion.h"

#include <algorithm>
#include <cstdint>

#include "platform/game.h"

namespace farmisle {

namespace {

Color faded(Color c, float k) { return {c.r, c.g, c.b, static_cast<uint8_t>(static_cast<float>(c.a) * k)}; }

}  // namespace

void NoticeMotion::start() {
  base_ = node().localPosition;
  if (node().sprite) panelTint_ = node().sprite->tint;
  if (Node* t = node().child(0); t && t->label) {
    textColor_ = t->label->color;
    textOutline_ = t->label->outline;
  }
  place();
}

void NoticeMotion::update(double dt) {
  age_ += dt;
  place();
}

void NoticeMotion::place() {
  Node& n = node();
  // Over the map a notice stands above its point, so it never hides what it speaks of.
  Vec2 at = worldPoint ? game().camera().worldToScreen(*worldPoint) - Vec2{0, n.size.y / 2 + kClearance} : base_;
  float t = static_cast<float>(std::min(age_ / life, 1.0));
  n.localPosition = at + Vec2{0, -36 * t};
  // Full strength, then a fade over the last quarter.
  float alpha = t < 0.75f ? 1.f : std::max(0.f, 1.f - (t - 0.75f) / 0.25f);
  if (n.sprite) n.sprite->tint = faded(panelTint_, alpha);
  if (Node* l = n.child(0); l && l->label) {
    l->label->color = faded(textColor_, alpha);
    l->label->outline = faded(textOutline_, alpha);
  }
}

}  // namespace farmisle
