/*
 * Builds the purchase dialog, then places each parcel of the island layout in the order its list
 * gives.
 */
#include "world/install_land.h"

#include "core/manager.h"
#include "platform/game.h"
#include "world/dialog_mo_rong_dat.h"
#include "world/odat_mo_rong.h"

namespace farmisle {

void installLand(Game& game, Manager& m) {
  DialogMoRongDat::build(game);
  for (const ParcelLayout& p : m.content().island.landParcels) placeLandParcel(game, m, p);
}

}  // namespace farmisle
