/*
 * Draws anti-aliased shapes by turning a signed distance into coverage for each pixel. A shape
 * supplies its bounds, a distance function and a colour or paint to fill(), which passes them to
 * fillAround(); that samples pixel centres and hands each covered pixel to blend(). roundRect()
 * also writes its solid interior directly, which must match what blend() would give. All shapes
 * share one row-by-row buffer of straight-alpha pixels, so later shapes go over earlier ones.
 */
#include "app/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace farmisle {

namespace {

// Rounds to the nearest byte and clamps, so callers may pass values outside 0..255.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f)); }

}  // namespace

Color mix(Color a, Color b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return clampByte(static_cast<float>(x) + (static_cast<float>(y) - x) * t); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color scaled(Color c, float k) { return {clampByte(c.r * k), clampByte(c.g * k), clampByte(c.b * k), c.a}; }

Color withAlpha(Color c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// Maps luminance 0..255 to 40..244, so black comes out as dark grey; alpha is kept.
Color greyed(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  uint8_t v = clampByte(l * 0.8f + 40.f);
  return {v, v, v, c.a};
}

PixelCanvas::PixelCanvas(int w, int h)
    : w_(std::max(1, w)), h_(std::max(1, h)), px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0) {}

// Does no bounds check, unlike blend(): x and y must lie on the canvas.
Color PixelCanvas::at(int x, int y) const {
  uint32_t p = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

void PixelCanvas::blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  float sa = static_cast<float>(c.a) / 255.f * std::min(coverage, 1.f);
  if (sa <= 0) return;
  uint32_t& p = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  if (sa >= 1) {  // opaque and fully covered: the blend below gives the colour itself
    p = 0xFF000000u | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
    return;
  }
  float da = static_cast<float>(p >> 24) / 255.f;
  // Above zero because sa is, so the division in chan is defined even over a clear pixel.
  float oa = sa + da * (1 - sa);
  auto chan = [&](uint8_t s, uint32_t d) {
    return clampByte((static_cast<float>(s) * sa + static_cast<float>(d & 0xFF) * da * (1 - sa)) / oa);
  };
  uint8_t r = chan(c.r, p >> 16), g = chan(c.g, p >> 8), b = chan(c.b, p);
  p = (static_cast<uint32_t>(clampByte(oa * 255.f)) << 24) | (static_cast<uint32_t>(r) << 16) |
      (static_cast<uint32_t>(g) << 8) | b;
}

void PixelCanvas::fill(Rect bounds, const Sdf& sdf, const Paint& paint, float soft) {
  // An empty hole: with ix0 equal to ix1 no row is skipped.
  fillAround(bounds, sdf, paint, soft, 0, 0, 0, 0);
}

void PixelCanvas::fillAround(Rect bounds, const Sdf& sdf, const Paint& paint, float soft, int ix0, int iy0, int ix1,
                             int iy1) {
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - soft)));
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - soft)));
  int x1 = std::min(w_, static_cast<int>(std::ceil(bounds.x + bounds.w + soft)));
  int y1 = std::min(h_, static_cast<int>(std::ceil(bounds.y + bounds.h + soft)));
  for (int y = y0; y < y1; ++y) {
    const bool skipRow = y >= iy0 && y < iy1 && ix0 < ix1;
    for (int x = x0; x < x1; ++x) {
      // Jumps to the hole's last column, and the loop's increment then leaves it. This triggers
      // only on x == ix0, so the hole must not begin left of x0.
      if (skipRow && x == ix0) {
        x = ix1 - 1;
        continue;
      }
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = sdf(p);
      // The ramp is centred on the edge, from whole coverage at -soft/2 to none at soft/2. With
      // soft 8, a distance of 2 gives 0.5 - 0.25 = 0.25; with soft 1, a distance of -0.25 gives
      // 0.75.
      float cov = soft <= 1.0f ? 0.5f - d : 0.5f - d / soft;
      if (cov <= 0) continue;
      blend(x, y, paint(p), cov);
    }
  }
}

void PixelCanvas::fill(Rect bounds, const Sdf& sdf, Color c, float soft) {
  fill(
      bounds, sdf, [c](Vec2) { return c; }, soft);
}

float PixelCanvas::sdRoundRect(Vec2 p, Rect r, float radius) {
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
  Vec2 c = r.centre();
  // Measures from the rectangle shrunk by the radius, folded into one quadrant. For a 10 x 10
  // rectangle of radius 2, the centre has q = -3 on both axes and a distance of -3 - 2 = -5.
  float qx = std::fabs(p.x - c.x) - (r.w / 2 - radius);
  float qy = std::fabs(p.y - c.y) - (r.h / 2 - radius);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// An ellipse's distance, approximated by the first-order gradient estimate (exact enough for
// one pixel of anti-aliasing).
float PixelCanvas::sdEllipse(Vec2 p, Rect r) {
  Vec2 c = r.centre();
  // The floor keeps the divisions below defined for a flat or empty rectangle.
  float a = std::max(r.w / 2, 0.01f), b = std::max(r.h / 2, 0.01f);
  float x = (p.x - c.x) / a, y = (p.y - c.y) / b;
  float k = std::sqrt(x * x + y * y);
  float gx = x / a, gy = y / b;
  float g = std::sqrt(gx * gx + gy * gy);
  // At the centre the gradient vanishes, so the shorter half-axis stands in for the depth.
  if (g < 1e-6f) return -std::min(a, b);
  // This is k - 1 divided by its gradient length g / k. On a circle of radius 10, a point 12 from
  // the centre has k = 1.2 and g = 0.12, giving 0.2 * 1.2 / 0.12 = 2.
  return (k - 1) * k / g;
}

float PixelCanvas::sdPolygon(Vec2 p, const std::vector<Vec2>& pts) {
  // Convex: the largest signed distance to the edge lines, outward positive.
  float area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    area += a.x * b.y - b.x * a.y;
  }
  float sign = area > 0 ? 1.f : -1.f;
  float d = -1e9f;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    Vec2 e = b - a;
    float len = e.length();
    // A repeated corner makes an edge with no direction, whose normal would divide by zero.
    if (len < 1e-6f) continue;
    // Outward normal for the winding found above (y down, so a positive area runs clockwise).
    Vec2 n{e.y / len * sign, -e.x / len * sign};
    d = std::max(d, (p.x - a.x) * n.x + (p.y - a.y) * n.y);
  }
  return d;
}

float PixelCanvas::sdSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float den = ba.x * ba.x + ba.y * ba.y;
  // Clamping the projection makes points beyond an end measure to that end, which gives lines
  // round caps. If a equals b, h is 0 and the line becomes a dot.
  float h = den > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / den, 0.f, 1.f) : 0;
  return (pa - ba * h).length();
}

void PixelCanvas::roundRect(Rect r, float radius, Color c, float soft) {
  Rect b{r.x - soft, r.y - soft, r.w + 2 * soft, r.h + 2 * soft};
  // Pixel centres this far inside every edge lie at least half the soft edge (and a pixel)
  // inside the shape, so their coverage is whole: they take the colour as it is, without the
  // distance. (Large panels are mostly such pixels.)
  const float m = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2) + 0.5f * std::max(soft, 1.f) + 1;
  // Pixel x has its centre at x + 0.5, hence the -0.5. With r.x = 0, width 40, radius 8 and soft
  // 1, m is 9.5 and the interior runs from column 9 up to, but not including, 31.
  int ix0 = std::max(0, static_cast<int>(std::ceil(r.x + m - 0.5f)));
  int iy0 = std::max(0, static_cast<int>(std::ceil(r.y + m - 0.5f)));
  int ix1 = std::min(w_, static_cast<int>(std::floor(r.x + r.w - m - 0.5f)) + 1);
  int iy1 = std::min(h_, static_cast<int>(std::floor(r.y + r.h - m - 0.5f)) + 1);
  // Too small a shape has no solid interior; zeroing all four bounds makes fillAround() visit
  // every pixel and the loop below none.
  if (ix0 >= ix1 || iy0 >= iy1) ix0 = iy0 = ix1 = iy1 = 0;
  fillAround(
      b, [r, radius](Vec2 p) { return sdRoundRect(p, r, radius); }, [c](Vec2) { return c; }, soft, ix0, iy0, ix1, iy1);
  // Whole coverage: an opaque colour replaces the pixel (what blend() gives); a translucent
  // one blends, the result of the last pixel reused while the pixels under it are the same.
  const uint32_t opaque = 0xFF000000u | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
  // A flag is needed because 0 is itself a valid pixel value, so lastUnder cannot mark an empty
  // cache.
  bool known = false;
  uint32_t lastUnder = 0, lastOut = 0;
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      uint32_t& p = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
      if (c.a == 255) {
        p = opaque;
      } else if (known && p == lastUnder) {
        p = lastOut;
      } else {
        lastUnder = p;
        blend(x, y, c, 1);
        lastOut = p;
        known = true;
      }
    }
}

void PixelCanvas::ellipse(Rect r, Color c, float soft) {
  fill(
      r, [r](Vec2 p) { return sdEllipse(p, r); }, c, soft);
}

void PixelCanvas::polygon(const std::vector<Vec2>& pts, Color c, float soft) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // Capturing the corners by reference is enough, since fill() finishes before this returns.
  fill(
      {x0, y0, x1 - x0, y1 - y0}, [&pts](Vec2 p) { return sdPolygon(p, pts); }, c, soft);
}

void PixelCanvas::line(Vec2 a, Vec2 b, float width, Color c) {
  float hw = width / 2;
  Rect bounds{std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::fabs(a.x - b.x) + width,
              std::fabs(a.y - b.y) + width};
  fill(
      bounds, [a, b, hw](Vec2 p) { return sdSegment(p, a, b) - hw; }, c);
}

void PixelCanvas::polygonOutline(const std::vector<Vec2>& pts, float width, Color c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  float hw = width / 2;
  // The absolute value turns the filled shape into a band: points within hw of the edge, inside or
  // out, come out negative.
  fill(
      {x0 - hw, y0 - hw, x1 - x0 + width, y1 - y0 + width},
      [&pts, hw](Vec2 p) { return std::fabs(sdPolygon(p, pts)) - hw; }, c);
}

void PixelCanvas::radialGlow(Rect r, Color centre, float power) {
  Vec2 c = r.centre();
  float a = std::max(r.w / 2, 0.5f), b = std::max(r.h / 2, 0.5f);
  fill(
      r, [r](Vec2 p) { return sdEllipse(p, r); },
      [=](Vec2 p) {
        float x = (p.x - c.x) / a, y = (p.y - c.y) / b;
        float t = std::clamp(1 - std::sqrt(x * x + y * y), 0.f, 1.f);
        // With centre alpha 200 and power 1.5, a point halfway out has t = 0.5 and gets alpha 200
        // * 0.354, about 71. A higher power fades faster.
        return withAlpha(centre, clampByte(static_cast<float>(centre.a) * std::pow(t, power)));
      });
}

void PixelCanvas::verticalGradient(Rect r, Color top, Color bottom) {
  fill(
      r, [r](Vec2 p) { return sdRoundRect(p, r, 0); },
      [=](Vec2 p) { return mix(top, bottom, std::clamp((p.y - r.y) / std::max(r.h, 1.f), 0.f, 1.f)); });
}

}  // namespace farmisle
