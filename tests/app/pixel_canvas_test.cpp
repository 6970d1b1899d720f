// A rounded rectangle's quick middle (pixels wholly inside take the colour without their
// distance) must paint exactly what the general shape fill paints, pixel for pixel.
#include "app/pixel_canvas.h"

#include <gtest/gtest.h>

using namespace farmisle;

namespace {

// A background that is not one colour, so reused blends are tested against changing pixels.
void stripes(PixelCanvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if ((x / 7 + y / 5) % 3 == 0)
        c.blend(x, y, {static_cast<uint8_t>(x * 3), 90, static_cast<uint8_t>(y * 2), 200}, 1);
}

}  // namespace

TEST(PixelCanvasRoundRect, TheQuickMiddlePaintsWhatTheShapeFillPaints) {
  struct Case {
    const char* name;
    Rect r;
    float radius;
    Color c;
    float soft;
    bool background;
  };
  const Case cases[] = {
      {"opaque panel", {4.3f, 6.7f, 150.2f, 90.5f}, 14, {250, 240, 220, 255}, 1, false},
      {"soft shadow", {10, 14, 140, 80}, 12, {40, 24, 8, 80}, 9, false},
      {"translucent over stripes", {3.5f, 2.5f, 120, 100}, 6, {255, 255, 255, 56}, 1, true},
      {"opaque over stripes", {0, 0, 160, 120}, 0, {10, 200, 30, 255}, 1, true},
      {"past the canvas", {-30, -20, 220, 90}, 20, {90, 60, 200, 160}, 2, true},
      {"huge radius", {20, 20, 60, 40}, 500, {200, 10, 10, 255}, 1, false},
      {"too small for a middle", {50, 50, 3, 3}, 1, {0, 0, 0, 255}, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PixelCanvas quick(170, 130), general(170, 130);
    if (k.background) {
      stripes(quick);
      stripes(general);
    }
    quick.roundRect(k.r, k.radius, k.c, k.soft);
    Rect b{k.r.x - k.soft, k.r.y - k.soft, k.r.w + 2 * k.soft, k.r.h + 2 * k.soft};
    general.fill(
        b, [&](Vec2 p) { return PixelCanvas::sdRoundRect(p, k.r, k.radius); }, k.c, k.soft);
    int differ = 0;
    for (int y = 0; y < quick.height(); ++y)
      for (int x = 0; x < quick.width(); ++x) {
        Color a = quick.at(x, y), g = general.at(x, y);
        differ += a.r != g.r || a.g != g.g || a.b != g.b || a.a != g.a;
      }
    EXPECT_EQ(differ, 0);
  }
}
