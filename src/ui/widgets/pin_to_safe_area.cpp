/*
 * Scales and moves a node laid out for the full screen so that it fits the device's safe area,
 * checking for a new area on every update.
 */
#include "ui/widgets/pin_to_safe_area.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/game.h"

namespace farmisle {

void PinToSafeArea::start() {
  basePosition_ = node().localPosition;
  baseScale_ = node().localScale;
  lastSafeArea = {0, 0, kScreenWidth, kScreenHeight};  // as laid out
  ApplySafeArea(game().device().safeArea());
}

void PinToSafeArea::update(double) { ApplySafeArea(game().device().safeArea()); }

void PinToSafeArea::ApplySafeArea(Rect area) {
  if (area.x == lastSafeArea.x && area.y == lastSafeArea.y && area.w == lastSafeArea.w && area.h == lastSafeArea.h)
    return;
  // An empty area is not remembered, so the last good fit stays.
  if (area.w <= 0 || area.h <= 0) return;
  lastSafeArea = area;
  // An area 1120x720 at x 80 gives k = 0.875 and origin {80, 45}.
  const float k = std::min(area.w / kScreenWidth, area.h / kScreenHeight);
  const Vec2 origin{area.x + (area.w - kScreenWidth * k) / 2, area.y + (area.h - kScreenHeight * k) / 2};
  node().localPosition = origin + basePosition_ * k;
  node().localScale = baseScale_ * k;
}

}  // namespace farmisle
