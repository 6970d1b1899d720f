/*
 * Builds the truck dialog and the truck's behaviour, then starts the offers if the saved level
 * already allows it. Below that level the dialog stays without tiles or timer until sinhLanDau is
 * called.
 */
#include "trade/install_truck.h"

#include "core/keys.h"
#include "platform/game.h"
#include "trade/dialog_xe_tai_ban_hang.h"
#include "trade/nha_xe_tai.h"

namespace farmisle {

void installTruck(Game& game, Manager&) {
  auto* d = DialogXeTaiBanHang::build(game);
  if (Node* truck = game.scene().find("Truck"))
    if (!truck->get<NhaXeTai>()) truck->add<NhaXeTai>();
  if (game.store().getInt(keys::level) >= DialogXeTaiBanHang::kCapMo) d->sinhLanDau();
}

}  // namespace farmisle
