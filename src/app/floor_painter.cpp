#include "app/floor_painter.h"

#include <algorithm>

#include "app/pixel_canvas.h"
#include "core/content/picture_id.h"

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

// A point of the cell by its grid coordinates inside it: u along x (toward the right-hand
// corner), v along z (toward the left-hand corner), the bottom corner at (0, 0).
Vec2 cellPoint(const Diamond& d, float u, float v) { return d.p[2] + (d.p[1] - d.p[2]) * u + (d.p[3] - d.p[2]) * v; }

void cellRect(GeometryBatch& b, const Diamond& d, float u0, float v0, float u1, float v1, Color c) {
  Vec2 q[4] = {cellPoint(d, u0, v0), cellPoint(d, u1, v0), cellPoint(d, u1, v1), cellPoint(d, u0, v1)};
  b.polygon(q, 4, c);
}

// How a road piece is painted: paving over the whole cell, then the carriageway as a square in
// the middle with an arm to the middle of every joined edge, so two joined tiles meet in one
// straight band; the centre line is dashed along each arm at the same rhythm on every tile.
template <class Col>
void paintRoadPiece(GeometryBatch& b, const Diamond& d, int mask, float size, Col col) {
  b.polygon(d.p, 4, col({200, 194, 178, 255}));
  constexpr float a = 0.22f, z = 0.78f, k = 0.035f;
  auto carriageway = [&](float grow, Color c) {
    cellRect(b, d, a - grow, a - grow, z + grow, z + grow, c);
    if (mask & 1) cellRect(b, d, 0.5f, a - grow, 1.f, z + grow, c);
    if (mask & 2) cellRect(b, d, 0.f, a - grow, 0.5f, z + grow, c);
    if (mask & 4) cellRect(b, d, a - grow, 0.5f, z + grow, 1.f, c);
    if (mask & 8) cellRect(b, d, a - grow, 0.f, z + grow, 0.5f, c);
  };
  carriageway(k, col({120, 116, 108, 255}));
  carriageway(0, col({92, 96, 104, 255}));
  float w = std::max(1.2f, size * 0.022f);
  Color dash = col({244, 226, 140, 255});
  auto along = [&](float t0, float t1, bool onU, bool forward) {
    float s0 = forward ? 0.5f + t0 : 0.5f - t1, s1 = forward ? 0.5f + t1 : 0.5f - t0;
    Vec2 p0 = onU ? cellPoint(d, s0, 0.5f) : cellPoint(d, 0.5f, s0);
    Vec2 p1 = onU ? cellPoint(d, s1, 0.5f) : cellPoint(d, 0.5f, s1);
    b.line(p0, p1, w, dash);
  };
  if (mask & 1) along(0.12f, 0.38f, true, true);
  if (mask & 2) along(0.12f, 0.38f, true, false);
  if (mask & 4) along(0.12f, 0.38f, false, true);
  if (mask & 8) along(0.12f, 0.38f, false, false);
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
  } else if (auto mask = roadPieceMask(shape)) {
    paintRoadPiece(b, d, *mask, size, col);
  } else if (shape == "road") {
    b.polygon(d.p, 4, col({168, 158, 140, 255}));
    Diamond inner = d.shrunk(0.06f);
    b.polygon(inner.p, 4, col({190, 182, 166, 255}));
  } else {
    b.polygon(d.p, 4, col({200, 200, 200, 255}));
  }
}

}  // namespace farmisle
