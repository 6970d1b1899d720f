/*
 * A release that MapTap accepts as a tap collects queue position 0 of the enclosing NhaMay.
 */
#include "factories/icon_sx_nm.h"

#include "factories/nha_may.h"
#include "platform/game.h"

namespace farmisle {

void IconSxNm::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  if (auto* f = node().getInParent<NhaMay>()) f->thuHoach(0);
}

}  // namespace farmisle
