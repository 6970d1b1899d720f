/*
 * Builds the garage dialog, then registers an installer that puts NhaGara on special buildings,
 * but only on those whose id is kGaraId.
 */
#include "trade/install_garage.h"

#include "platform/game.h"
#include "trade/dialog_gara.h"
#include "trade/nha_gara.h"
#include "world/building_installers.h"

namespace farmisle {

// The garage is special building 1.
constexpr int kGaraId = 1;

void installGarage(Game& game, Manager&) {
  DialogGara::build(game);
  game.need<BuildingInstallers>().add(GridObject::Loai::nhadacbiet, kGaraId,
                                      [](Node& garage, GridObject&) { NhaGara::install(garage); });
}

}  // namespace farmisle
