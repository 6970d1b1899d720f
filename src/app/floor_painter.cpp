#include "app/floor_painter.h"

#include <algorithm>

#include "app/pixel_canvas.h"

namespace farmisle {

namespace {

struct Diamond {
  Vec2 p[4];
  Vec2 centre() const { return (p[0] + p[2]) * 0.5f; }
  // The diamond shrunk toward its centre by `k` (0 = same, 1 = a point).
  Diamond shrunk(float k) const {
    Diamond d;
    Vec2 c = centre();
    for (int i = 0; i < 4; ++i) d.p[i] = lerp(p[i], c, k);
    return d;
  }
  // A point by its position along the edges: u from the left corner toward the top corner
  // side, v from the left corner toward the bottom corner side.
  Vec2 at(float u, float v) const { return p[3] + (p[0] - p[3]) * u + (p[2] - p[3]) * v; }
};

// The band between two nested diamonds.
void ring(GeometryBatch& b, const Diamond& outer, const Diamond& inner, Color c) {
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    b.quad(outer.p[i], outer.p[j], inner.p[j], inner.p[i], c);
  }
}

}  // namespace

void paintFloorShape(GeometryBatch& b, std::string_view shape, const Vec2 corners[4], Color tint, bool grey) {
  auto col = [&](Color c) {
    Color m{static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
            static_cast<uint8_t>(c.b * tint.b / 255), static_cast<uint8_t>(c.a * tint.a / 255)};
    return grey ? greyed(m) : m;
  };
  Diamond d{{corners[0], corners[1], corners[2], corners[3]}};
  float size = distance(d.p[1], d.p[3]);  // the diamond's width in pixels
  if (shape == "field") {
    b.polygon(d.p, 4, col({170, 122, 76, 255}));
    Diamond soil = d.shrunk(0.1f);
    b.polygon(soil.p, 4, col({138, 90, 54, 255}));
    // Furrows along one side, with a light ridge beside each.
    float w = std::max(1.5f, size * 0.018f);
    for (int k = 1; k <= 5; ++k) {
      float t = static_cast<float>(k) / 6.f;
      Vec2 a = soil.at(0.06f, t), e = soil.at(0.94f, t);
      b.line(a, e, w, col({110, 70, 40, 255}));
      Vec2 off{0, -w};
      b.line(a + off, e + off, w * 0.7f, col({164, 114, 70, 255}));
    }
  } else if (shape == "pen") {
    b.polygon(d.p, 4, col({150, 208, 100, 255}));
    Diamond inner = d.shrunk(0.05f);
    Diamond fence = d.shrunk(0.08f);
    ring(b, inner, fence, col({150, 102, 58, 255}));
    float post = std::max(2.f, size * 0.016f);
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) {
        Vec2 p = lerp(inner.p[i], inner.p[(i + 1) % 4], static_cast<float>(k) / 4.f);
        Vec2 q[4] = {
            {p.x, p.y - post * 2}, {p.x + post, p.y - post}, {p.x, p.y + post * 0.5f}, {p.x - post, p.y - post}};
        b.polygon(q, 4, col({112, 74, 40, 255}));
      }
  } else if (shape == "parcel") {
    b.polygon(d.p, 4, col({72, 126, 62, 255}));
    Diamond inner = d.shrunk(0.03f);
    b.polygon(inner.p, 4, col({86, 144, 72, 255}));
    // A few darker patches so the locked land does not read as flat paint.
    const float spots[][2] = {{0.2f, 0.3f}, {0.55f, 0.2f}, {0.7f, 0.62f}, {0.32f, 0.72f}, {0.5f, 0.48f}};
    for (auto& s : spots) {
      Vec2 c = inner.at(s[0], s[1]);
      float r = size * 0.05f;
      Vec2 q[4] = {{c.x, c.y - r * 0.5f}, {c.x + r, c.y}, {c.x, c.y + r * 0.5f}, {c.x - r, c.y}};
      b.polygon(q, 4, col({76, 132, 64, 255}));
    }
  } else if (shape == "road") {
    b.polygon(d.p, 4, col({168, 158, 140, 255}));
    Diamond inner = d.shrunk(0.06f);
    b.polygon(inner.p, 4, col({190, 182, 166, 255}));
  } else {
    b.polygon(d.p, 4, col({200, 200, 200, 255}));
  }
}

}  // namespace farmisle
