/*
 * Launches three bursts and moves their sparks by hand, frame by frame. The first burst goes off
 * in start and the other two are timed tasks; all sparks share one list and one clock, which
 * update advances before it ages them. Finished sparks are hidden but stay in the list.
 */
#include "ui/effects/fireworks.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/game.h"

namespace farmisle {

namespace {

constexpr Color kColours[] = {{255, 92, 92, 255},   {255, 200, 60, 255},  {120, 220, 255, 255},
                              {170, 120, 255, 255}, {120, 240, 120, 255}, {255, 140, 220, 255}};
constexpr double kSparkLife = 1.1;

}  // namespace

Template Fireworks::phaoHoa() {
  return [](Node& n) { n.add<Fireworks>(); };
}

void Fireworks::start() {
  // Bursts a little above the building, one after another.
  burst({0, 2.2f});
  after(0.3, [this] { burst({-1.2f, 3.0f}); });
  after(0.6, [this] { burst({1.2f, 2.6f}); });
}

void Fireworks::burst(Vec2 at) {
  Random& rnd = game().random();
  Color colour = kColours[rnd.range(0, static_cast<int>(std::size(kColours)))];
  for (int k = 0; k < kSparks; ++k) {
    // Even steps of 22.5 degrees, each shifted by up to 0.15 radians so the ring looks uneven.
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kSparks + rnd.range(-0.15f, 0.15f);
    float v = rnd.range(1.6f, 2.6f);
    Node* s = node().addChild("spark");
    s->localPosition = at;
    s->size = {0.22f, 0.22f};
    Sprite& sp = s->spriteRef();
    sp.picture = "shape:circle";
    sp.tint = colour;
    sp.order = kDrawOrder;
    sparks_.push_back({s, {std::cos(a) * v, std::sin(a) * v}, age_, colour});
  }
}

void Fireworks::update(double dt) {
  age_ += dt;
  const float fdt = static_cast<float>(dt);
  for (Spark& s : sparks_) {
    double life = (age_ - s.born) / kSparkLife;
    if (life >= 1) {
      s.node->setActive(false);
      continue;
    }
    // The exponential makes the drag over a second the same at any frame rate.
    s.velocity = s.velocity * static_cast<float>(std::exp(-1.8 * dt)) + Vec2{0, -2.2f * fdt};
    s.node->localPosition += s.velocity * fdt;
    // At half life the fade is 0.75, which gives alpha 191 and size 0.198.
    float fade = static_cast<float>(1 - life * life);
    s.node->sprite->tint.a = static_cast<uint8_t>(255 * fade);
    float size = 0.22f * (0.6f + 0.4f * fade);
    s.node->size = {size, size};
  }
}

}  // namespace farmisle
