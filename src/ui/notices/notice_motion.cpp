#include "ui/notices/notice_motion.h"

#include <algorithm>
#include <cmath>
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
  // A point near the edge of the view would push the notice off the screen: it stays whole
  // inside the safe area, however far its point lies.
  if (worldPoint) {
    Rect safe = game().device().safeArea();
    Vec2 half{std::fabs(n.size.x * n.localScale.x) / 2, std::fabs(n.size.y * n.localScale.y) / 2};
    auto keep = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    n.localPosition.x = keep(n.localPosition.x, safe.x + half.x, safe.x + safe.w - half.x);
    n.localPosition.y = keep(n.localPosition.y, safe.y + half.y, safe.y + safe.h - half.y);
  }
  // Full strength, then a fade over the last quarter.
  float alpha = t < 0.75f ? 1.f : std::max(0.f, 1.f - (t - 0.75f) / 0.25f);
  if (n.sprite) n.sprite->tint = faded(panelTint_, alpha);
  if (Node* l = n.child(0); l && l->label) {
    l->label->color = faded(textColor_, alpha);
    l->label->outline = faded(textOutline_, alpha);
  }
}

}  // namespace farmisle
