/*
 * Builds the dragged cutter and harvests the ripe plots its trigger area enters.
 */
#include "farming/cutterhandler.h"

#include "farming/odat.h"
#include "platform/node.h"

namespace farmisle {

Template Cutterhandler::cutter() {
  return [](Node& n) {
    n.size = {kSize, kSize};
    Sprite& s = n.spriteRef();
    s.picture = kPicture;
    s.order = kDrawOrder;
    n.area = Area{true, Odat::kTriggerLayer, {kAreaSize, kAreaSize}, {0, 0}};
    n.add<Cutterhandler>();
  };
}

void Cutterhandler::onTriggerEnter(Node& other) {
  auto* plot = other.getInParent<Odat>();
  // Growing plots stop here; an empty plot also has no time left, so coCay separates it from a
  // ripe one.
  if (!plot || plot->time > 0) return;
  if (plot->coCay()) plot->thuHoach();
}

}  // namespace farmisle
