// The map camera: where it looks and how close, mapping world points to the 1280x720 logical
// screen. `checkCamFollow` is the lock that stops the player's pan and zoom.
#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/polygon.h"

namespace farmisle {

inline constexpr float kScreenWidth = 1280;
inline constexpr float kScreenHeight = 720;

class Camera {
 public:
  Vec2 position{0, 0};  // world point at the screen centre
  float zoom = 64;      // logical pixels per world unit
  float depth = -10;
  bool checkCamFollow = false;
  // The lock dialogs and the level-up take and give back. While the guided tour runs it holds
  // the camera: an earlier lock stays in force through unlock(). Set by the game.
  std::function<bool()> heldByTour;
  void lock() { checkCamFollow = true; }
  void unlock() {
    if (!(heldByTour && heldByTour())) checkCamFollow = false;
  }

  // Where the view's centre may go, during glides too: centreAreaAt(zoom) when the game sets
  // it (the island, further inside the wider the view), else centreArea at every zoom. Empty:
  // anywhere.
  ConvexPolygon centreArea;
  std::function<ConvexPolygon(float zoom)> centreAreaAt;
  float minZoom = 24, maxZoom = 160;

  Vec2 worldToScreen(Vec2 w) const {
    return {kScreenWidth / 2 + (w.x - position.x) * zoom, kScreenHeight / 2 - (w.y - position.y) * zoom};
  }
  Vec2 screenToWorld(Vec2 s) const {
    return {position.x + (s.x - kScreenWidth / 2) / zoom, position.y - (s.y - kScreenHeight / 2) / zoom};
  }

  // Player gestures: ignored while locked; kept inside the bounds.
  void pan(Vec2 screenDelta);
  void zoomAbout(Vec2 screenPoint, float factor);
  // Moves the centre to the nearest point of its area.
  void clampToBounds();
  Vec2 clamped(Vec2 centre) const {
    return centreAreaAt ? centreAreaAt(zoom).nearest(centre) : centreArea.nearest(centre);
  }
};

}  // namespace farmisle
