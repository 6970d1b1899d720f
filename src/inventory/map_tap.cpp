/*
 * Accepts a release as a tap when it is off the UI, close to the press, soon after it, and
 * `keys::move` is 1.
 */
#include "inventory/map_tap.h"

#include "core/keys.h"
#include "platform/game.h"

namespace farmisle {

bool MapTap::released(Game& game, const PointerEvent& e) const {
  if (game.input().pointerOverUI()) return false;
  if (distance(e.world, vitricu) >= maxDistance_) return false;
  if (e.time - mouseTime >= kMaxSeconds) return false;
  return game.store().getInt(keys::move) == 1;
}

}  // namespace farmisle
