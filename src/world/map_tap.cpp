#include "world/map_tap.h"

#include "core/keys.h"
#include "platform/game.h"

namespace farmisle {

bool MapTap::released(Game& game, const PointerEvent& e) const {
  if (game.input().pointerOverUI()) return false;
  // How far the finger moved, in map units at the present zoom: a camera gliding under a
  // still finger does not turn its tap into a drag.
  if (distance(e.screen, e.pressScreen) / game.camera().zoom >= maxDistance_) return false;
  if (e.time - mouseTime >= kMaxSeconds) return false;
  return game.store().getInt(keys::move) == 1;
}

}  // namespace farmisle
