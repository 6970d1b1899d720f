#include "platform/camera.h"

#include <algorithm>

namespace farmisle {

void Camera::pan(Vec2 screenDelta) {
  if (checkCamFollow) return;
  position.x -= screenDelta.x / zoom;
  position.y += screenDelta.y / zoom;
  clampToBounds();
}

void Camera::zoomAbout(Vec2 screenPoint, float factor) {
  if (checkCamFollow || factor <= 0) return;
  Vec2 before = screenToWorld(screenPoint);
  zoom = std::clamp(zoom * factor, minZoom, maxZoom);
  Vec2 after = screenToWorld(screenPoint);
  position = position + (before - after);
  clampToBounds();
}

// Keeps the view centre inside the bounds, shrunk by half the visible area so the
// island's edge never leaves the screen further than the bounds allow.
void Camera::clampToBounds() {
  float halfW = kScreenWidth / 2 / zoom, halfH = kScreenHeight / 2 / zoom;
  float minX = bounds.x + halfW, maxX = bounds.x + bounds.w - halfW;
  float minY = bounds.y + halfH, maxY = bounds.y + bounds.h - halfH;
  position.x = minX > maxX ? bounds.x + bounds.w / 2 : std::clamp(position.x, minX, maxX);
  position.y = minY > maxY ? bounds.y + bounds.h / 2 : std::clamp(position.y, minY, maxY);
}

}  // namespace farmisle
