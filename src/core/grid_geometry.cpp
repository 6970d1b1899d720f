#include "core/grid_geometry.h"

#include <cmath>

namespace farmisle {

// rint rounds in the default mode, to nearest with halves to even. Points far off the map are
// held to a range whose cells are all outside it, so no conversion overflows.
int32_t roundHalfEven(double v) {
  constexpr double kFar = 1e9;
  if (!(v > -kFar)) return static_cast<int32_t>(-kFar);
  if (v > kFar) return static_cast<int32_t>(kFar);
  return static_cast<int32_t>(std::rint(v));
}

Vec2 GridSettings::NodeToLocalPos(int32_t nodeX, int32_t nodeZ) const {
  int32_t a = nodeX * cellSize, b = nodeZ * cellSize;
  float fa = static_cast<float>(a), fb = static_cast<float>(b);
  return {(fa - fb) * 0.01f, W_H_RATE * (fa + fb) * 0.01f};
}

Vec2 GridSettings::NodeToCenterLocalPos(float nodeX, float nodeZ) const {
  float h = static_cast<float>(cellSize / 2);
  float c = static_cast<float>(cellSize);
  float a = c * nodeX + h, b = c * nodeZ + h;
  return {(a - b) * 0.01f, W_H_RATE * (a + b) * 0.01f};
}

// How: in grid units a corner is X = a - b, Y = W (a + b) with a = nx c and b = nz c, so
// b = (Y - W X) / 2W and a = X + b. Rounding b and then a to whole grid units removes the float
// error of the way there and back; whole cells are then found by division toward zero.
Cell GridSettings::cellOf(Vec2 local) const {
  float X = local.x * 100.0f;
  float Y = local.y * 100.0f;
  float Zc = (Y - W_H_RATE * X) / (2.0f * W_H_RATE);
  int32_t zc = roundHalfEven(static_cast<double>(Zc));
  int32_t xc = roundHalfEven(static_cast<double>(X + static_cast<float>(zc)));
  return {xc / cellSize, zc / cellSize};
}

Vec2 GridSettings::FindNodeInMaps(Vec2 local) const {
  Cell c = cellOf(local);
  return {static_cast<float>(c.nx), static_cast<float>(c.nz)};
}

}  // namespace farmisle
