// A small CPU canvas of 32-bit ARGB pixels (straight alpha) with anti-aliased shapes drawn
// from signed distances: rounded rectangles, ellipses, convex polygons, thick lines, soft
// shadows and gradients. The renderer paints each drawn shape here once and keeps it as a
// texture, so every edge is smooth whichever SDL renderer shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"

namespace farmisle {

class PixelCanvas {
 public:
  PixelCanvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  const uint32_t* pixels() const { return px_.data(); }
  uint32_t* pixels() { return px_.data(); }
  Color at(int x, int y) const;

  // Paints where `sdf` (signed distance in pixels, negative inside) is below zero, with one
  // pixel of soft edge (or `soft` pixels, for shadows), in the colour `paint` gives for the
  // pixel centre. Only the pixels inside `bounds` are visited.
  using Sdf = std::function<float(Vec2)>;
  using Paint = std::function<Color(Vec2)>;
  void fill(Rect bounds, const Sdf& sdf, const Paint& paint, float soft = 1.0f);
  void fill(Rect bounds, const Sdf& sdf, Color c, float soft = 1.0f);

  // ---- shapes in pixel coordinates
  void roundRect(Rect r, float radius, Color c, float soft = 1.0f);
  void ellipse(Rect r, Color c, float soft = 1.0f);
  // A convex polygon, corners in either winding.
  void polygon(const std::vector<Vec2>& pts, Color c, float soft = 1.0f);
  void line(Vec2 a, Vec2 b, float width, Color c);
  // A ring along the polygon's edge, `width` wide, centred on it.
  void polygonOutline(const std::vector<Vec2>& pts, float width, Color c);
  // An ellipse whose alpha falls from `centre` to zero at its edge (shadows, glows).
  void radialGlow(Rect r, Color centre, float power = 1.5f);
  // A rectangle filled from `top` to `bottom`.
  void verticalGradient(Rect r, Color top, Color bottom);

  // ---- signed distances, shared by the shapes above and by custom paints
  static float sdRoundRect(Vec2 p, Rect r, float radius);
  static float sdEllipse(Vec2 p, Rect r);
  static float sdPolygon(Vec2 p, const std::vector<Vec2>& pts);
  static float sdSegment(Vec2 p, Vec2 a, Vec2 b);

  // Source-over blend of one pixel with coverage 0..1.
  void blend(int x, int y, Color c, float coverage);

 private:
  // fill() without visiting the pixels of [ix0, ix1) x [iy0, iy1), which the caller covers.
  void fillAround(Rect bounds, const Sdf& sdf, const Paint& paint, float soft, int ix0, int iy0, int ix1, int iy1);

  int w_, h_;
  std::vector<uint32_t> px_;
};

// Colour helpers.
Color mix(Color a, Color b, float t);
Color scaled(Color c, float k);  // rgb times k, alpha kept
Color withAlpha(Color c, uint8_t a);
Color greyed(Color c);  // luminance, a little lighter

}  // namespace farmisle
