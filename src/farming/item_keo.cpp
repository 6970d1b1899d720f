/*
 * Builds the draggable seed as a small trigger area and passes its crop id to the plantable object
 * that the area enters.
 */
#include "farming/item_keo.h"

#include "farming/i_hat_giong.h"
#include "farming/odat.h"
#include "platform/node.h"

namespace farmisle {

Template ItemKeo::seed() {
  return [](Node& n) {
    n.size = {kSize, kSize};
    n.spriteRef().order = kDrawOrder;
    n.area = Area{true, Odat::kTriggerLayer, {kAreaSize, kAreaSize}, {0, 0}};
    n.add<ItemKeo>();
  };
}

void ItemKeo::onTriggerEnter(Node& other) {
  // A plot's drop area is a child node, so the contract is looked up through the parents.
  if (auto* target = other.getInParent<IHatGiong>()) target->idHatGiong(id);
}

}  // namespace farmisle
