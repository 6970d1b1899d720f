/*
 * Builds the market dialog and adds NhaBanHang to the "Market" node unless it already has one.
 */
#include "trade/install_market.h"

#include "platform/game.h"
#include "trade/dialog_ban_hang.h"
#include "trade/nha_ban_hang.h"

namespace farmisle {

void installMarket(Game& game, Manager&) {
  DialogBanHang::build(game);
  if (Node* stand = game.scene().find("Market"))
    if (!stand->get<NhaBanHang>()) stand->add<NhaBanHang>();
}

}  // namespace farmisle
