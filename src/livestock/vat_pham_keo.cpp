/*
 * Spawns a copy of the feed under the dialog's node when a drag begins, moves it with the pointer
 * and destroys it through `drop`; `obKeo` is the state the handlers share, null between drags.
 */
#include "livestock/vat_pham_keo.h"

#include "core/keys.h"
#include "livestock/dialog_vat_nuoi.h"
#include "livestock/item_duoc_keo.h"
#include "platform/game.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

void VatPhamKeo::onDragBegin(const PointerEvent& e) {
  // Overwriting a copy still held would leave it in the scene with nothing here to destroy it.
  drop();
  Game& g = game();
  obKeo = g.scene().spawn(obSinh, g.need<DialogVatNuoi>().node(), "ItemDuocKeo");
  obKeo->setWorldPosition(e.screen);
  if (node().sprite) obKeo->spriteRef().picture = node().sprite->picture;
  if (auto* k = obKeo->get<ItemDuocKeo>()) k->id = idthucan;
}

void VatPhamKeo::onDrag(const PointerEvent& e) {
  if (obKeo) obKeo->setWorldPosition(e.screen);
}

void VatPhamKeo::onDragEnd(const PointerEvent&) {
  drop();
  // Feeding during the drag may have used stock, so the count is read again.
  if (Node* label = node().child(0))
    ui::setText(*label, "x" + std::to_string(game().store().getInt(keys::slvp(idthucan))));
}

// Repeated calls, such as disable after drag end, find `obKeo` null and do nothing.
void VatPhamKeo::drop() {
  if (!obKeo) return;
  if (Game* g = node().game()) g->scene().destroy(obKeo);
  obKeo = nullptr;
}

}  // namespace farmisle
