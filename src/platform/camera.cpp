/*
 * Turns drag and pinch input into a new centre and scale, then pulls the centre back into its
 * area.
 */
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
  // Shifting by the drift keeps the same world point under screenPoint, until the bounds
  // intervene.
  position = position + (before - after);
  clampToBounds();
}

void Camera::clampToBounds() { position = clamped(position); }

}  // namespace farmisle
