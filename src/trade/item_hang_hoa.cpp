/*
 * Carries goods from the market's list to a slot: StripDrag decides whether a drag scrolls or
 * lifts, lift() spawns the picture under the dialog, and a release goes to the dialog's thaHang.
 * The one picture in flight is held in obj.
 */
#include "trade/item_hang_hoa.h"

#include "platform/game.h"
#include "trade/dialog_ban_hang.h"
#include "trade/goods_strip.h"
#include "trade/item_gio_hang.h"
#include "ui/widgets/strip_drag.h"

namespace farmisle {

Template ItemHangHoaKeo::icon() {
  return draggedGoods(ItemGioHang::kLayer, [](Node& n) { n.add<ItemHangHoaKeo>(); });
}

void ItemHangHoa::onDragBegin(const PointerEvent& e) {
  drop();
  drag_.begin(scroll, e, true);
}

void ItemHangHoa::lift(const PointerEvent& e) {
  Game& g = game();
  obj = g.scene().spawn(itemKeo, g.need<DialogBanHang>().node(), "ItemHangHoaKeo");
  obj->setWorldPosition(e.screen);
  obj->spriteRef().picture = itemInfo(*g.the<const Content>(), {loai, id}).icon;
  if (auto* k = obj->get<ItemHangHoaKeo>()) {
    k->id = id;
    k->loai = loai;
  }
}

void ItemHangHoa::onDrag(const PointerEvent& e) {
  if (drag_.move(e)) lift(e);
  if (drag_.lifted() && obj) obj->setWorldPosition(e.screen);
}

void ItemHangHoa::onDragEnd(const PointerEvent& e) {
  if (!drag_.end(e) || !obj) return;
  // The dialog handles the release while the picture still exists.
  game().need<DialogBanHang>().thaHang();
  drop();
}

// Also called on disable and destroy; the cleared obj makes a repeated call do nothing.
void ItemHangHoa::drop() {
  if (!obj) return;
  if (Game* g = node().game()) g->scene().destroy(obj);
  obj = nullptr;
}

}  // namespace farmisle
