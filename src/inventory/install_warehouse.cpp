#include "inventory/install_warehouse.h"

#include "core/manager.h"
#include "inventory/dialog_nha_kho.h"
#include "inventory/nha_kho.h"
#include "inventory/stock_changes.h"
#include "platform/game.h"
#include "ui/effects/canh_quat_quay.h"

namespace farmisle {

void installWarehouse(Game& game, Manager& m) {
  StockChanges::install(m.node());
  DialogNhaKho::build(game);
  if (Node* kho = game.scene().find("NhaKho")) {
    kho->add<NhaKho>();
    // Its picture is a crate by the door, so the building itself shows.
    if (kho->sprite && !kho->sprite->picture.empty()) {
      Node* sign = kho->addChild("sign");
      sign->size = kho->size * 0.34f;
      sign->localPosition = {kho->size.x * 0.26f, -kho->size.y * 0.3f};
      sign->spriteRef().picture = kho->sprite->picture;
      sign->sprite->order = kho->sprite->order + 1;
      kho->sprite->picture.clear();
    }
  }
  // A vent fan turning on the warehouse roof.
  if (Node* house = game.scene().find("WareHouse"))
    if (Node* pic = house->find("pic"); pic && pic->sprite) {
      Vec2 at = pic->worldPosition() - house->worldPosition() + Vec2{-pic->size.x * 0.27f, pic->size.y * 0.3f};
      CanhQuatQuay::build(*house, at, pic->size.x * 0.09f, pic->sprite->order + 3);
    }
}

}  // namespace farmisle
