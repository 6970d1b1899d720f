/*
 * Makes the draggable feed node and, when its area enters another node, offers the feed to that
 * node's first behaviour that implements IVatNuoi.
 */
#include "livestock/item_duoc_keo.h"

#include "livestock/i_vat_nuoi.h"
#include "livestock/vat_nuoi.h"
#include "platform/node.h"

namespace farmisle {

Template ItemDuocKeo::feed() {
  return [](Node& n) {
    n.size = {kSize, kSize};
    n.spriteRef();
    n.sortingOrder = 150;  // over the dialog
    n.area = Area{true, VatNuoi::kFeedLayer, {kAreaSize, kAreaSize}, {0, 0}};
    n.add<ItemDuocKeo>();
  };
}

void ItemDuocKeo::onTriggerEnter(Node& other) {
  for (auto& b : other.behaviours())
    if (auto* v = dynamic_cast<IVatNuoi*>(b.get())) {
      // The animal decides whether to accept; nothing is taken from storage here.
      v->ThucAn(id);
      return;
    }
}

}  // namespace farmisle
