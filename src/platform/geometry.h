// Small value types shared by the engine and the game: points, rectangles, colours.
#pragma once

#include <cmath>
#include <cstdint>

namespace farmisle {

// Plain values with componentwise arithmetic, copied freely and owning nothing; distance and lerp
// are built from the vector operators.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  float length() const { return std::sqrt(x * x + y * y); }
};

inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// Axis-aligned rectangle by its minimum corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  static Rect centred(Vec2 c, Vec2 size) {
    // A negative size is folded to positive, so w and h suit the tests below, which assume a
    // minimum corner.
    return {c.x - std::fabs(size.x) / 2, c.y - std::fabs(size.y) / 2, std::fabs(size.x), std::fabs(size.y)};
  }
  // Edges count as inside here but not in overlaps(): spans 0..10 and 10..20 both contain 10, yet
  // do not overlap.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

// Opaque white unless set.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color black{0, 0, 0, 255};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace colors

}  // namespace farmisle
