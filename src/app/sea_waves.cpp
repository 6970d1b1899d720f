/*
 * Draws the sea's crests as a pure function of grid position and time, keeping no state between
 * frames. Each grid point is hashed into its own phase, speed, offset and length, so the same
 * crest returns in every frame wherever the area moves. Its arc is built in the space's units,
 * mapped through toPx, tested against `hidden` and then added to the batch as a strip of quads.
 */
#include "app/sea_waves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace farmisle {

namespace {

// Gives a repeatable value from 0 to 1, both included. Different salts give one grid point
// unrelated values; 24 bits are kept because a float holds them exactly.
float hash01(int64_t i, int64_t j, uint32_t salt) {
  uint64_t h =
      static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(j) * 0xC2B2AE3D27D4EB4Full ^ salt;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void paintSeaCrests(GeometryBatch& b, Rect area, const WaveLayout& L, double time,
                    const std::function<Vec2(Vec2)>& toPx, Color crest, std::optional<Color> under,
                    const CoveredBox& hidden) {
  // A crest's centre can stray up to 0.92 of a step sideways (0.5 row shift, 0.3 jitter, 0.12
  // drift), so the range takes in extra grid points on each side.
  auto i0 = static_cast<int64_t>(std::floor(area.x / L.spacing.x)) - 1;
  auto i1 = static_cast<int64_t>(std::ceil((area.x + area.w) / L.spacing.x)) + 1;
  auto j0 = static_cast<int64_t>(std::floor(area.y / L.spacing.y)) - 1;
  auto j1 = static_cast<int64_t>(std::ceil((area.y + area.h) / L.spacing.y)) + 1;
  const int every = std::max(1, L.every);
  for (int64_t j = j0; j <= j1; ++j) {
    if (j % every != 0) continue;
    for (int64_t i = i0; i <= i1; ++i) {
      if (i % every != 0) continue;
      float phase = hash01(i, j, 1) * 6.2831853f;
      float speed = 0.6f + 0.5f * hash01(i, j, 2);
      float fade = 0.5f + 0.5f * std::sin(static_cast<float>(time) * speed + phase);
      fade *= fade;
      // Squared, 0.04 is a fade of 0.2: crests fainter than that are skipped before the costlier
      // work.
      if (fade < 0.04f) continue;
      // Odd rows sit half a step over, like a brick pattern, then each crest is jittered.
      float cx = (static_cast<float>(i) + (j % 2 ? 0.5f : 0.f) + (hash01(i, j, 3) - 0.5f) * 0.6f) * L.spacing.x;
      float cy = (static_cast<float>(j) + (hash01(i, j, 4) - 0.5f) * 0.5f) * L.spacing.y;
      cx += std::sin(static_cast<float>(time) * 0.35f + phase) * L.spacing.x * 0.12f;
      cy += std::cos(static_cast<float>(time) * 0.3f + phase) * L.spacing.y * 0.08f;
      float len = L.length * (0.7f + 0.6f * hash01(i, j, 5)) * (0.85f + 0.15f * fade);
      Color c{crest.r, crest.g, crest.b, static_cast<uint8_t>(static_cast<float>(crest.a) * fade)};
      if (under) {
        // The blend the renderer would make: (src * a + dst * (255 - a)) / 255.
        auto mix = [a = c.a](uint8_t s, uint8_t d) { return static_cast<uint8_t>((s * a + d * (255 - a)) / 255); };
        c = {mix(c.r, under->r), mix(c.g, under->g), mix(c.b, under->b), 255};
      }
      // A shallow arc, thickest in the middle.
      constexpr int kSeg = 6;
      Vec2 top[kSeg + 1], bot[kSeg + 1];
      Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
      for (int s = 0; s <= kSeg; ++s) {
        float u = static_cast<float>(s) / kSeg * 2.f - 1.f;
        // u runs from -1 to 1, so 1 - u * u is 1 in the middle and 0 at the tips. The half
        // thickness th thus goes from 0.6 of L.thickness down to 0.1.
        float bow = (1 - u * u) * len * 0.12f;
        float th = L.thickness * (1 - u * u) * 0.5f + L.thickness * 0.1f;
        top[s] = toPx({cx + u * len / 2, cy + bow + th});
        bot[s] = toPx({cx + u * len / 2, cy + bow - th});
        for (Vec2 p : {top[s], bot[s]}) {
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
      }
      if (hidden && hidden(lo.x, lo.y, hi.x, hi.y)) continue;
      for (int s = 1; s <= kSeg; ++s) b.quad(top[s - 1], top[s], bot[s], bot[s - 1], c);
    }
  }
}

}  // namespace farmisle
