/*
 * Opens the warehouse on a tap; while the tutorial runs, a tap at another step is dropped, and the
 * step completes after opening.
 */
#include "inventory/nha_kho.h"

#include "core/tutorial.h"
#include "inventory/dialog_nha_kho.h"
#include "platform/game.h"

namespace farmisle {

void NhaKho::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  Tutorial& tour = Tutorial::of(game());
  if (tour.running() && !tour.at(tour::kTapWarehouse)) return;
  game().need<DialogNhaKho>().Open();
  tour.complete(tour::kTapWarehouse);
}

}  // namespace farmisle
