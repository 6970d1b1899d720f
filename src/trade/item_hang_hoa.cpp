/*
 * Turns a drag on a goods tile into one of two gestures, settled once at the start: scrolling the
 * list, or carrying a spawned picture of the goods. Later drag events follow that choice through
 * `scrolling_` and `obj`. A release is reported to the market dialog before the picture is
 * destroyed.
 */
#include "trade/item_hang_hoa.h"

#include <cmath>

#include "platform/game.h"
#include "trade/dialog_ban_hang.h"
#include "trade/goods_strip.h"
#include "trade/item_gio_hang.h"
#include "ui/widgets/scroll_list.h"

namespace farmisle {

Template ItemHangHoaKeo::icon() {
  return draggedGoods(ItemGioHang::kLayer, [](Node& n) { n.add<ItemHangHoaKeo>(); });
}

void ItemHangHoa::onDragBegin(const PointerEvent& e) {
  drop();
  // Measured from the press point: 30 across and 10 up scrolls, while 20 across and 10 up is not
  // more than double and lifts the goods.
  Vec2 d0 = e.screen - e.pressScreen;
  // Clearly sideways scrolls the list; any other way lifts the goods toward the stalls.
  scrolling_ = std::fabs(d0.x) > 2 * std::fabs(d0.y);
  if (scrolling_) {
    if (scroll) scroll->onDragBegin(e);
    return;
  }
  Game& g = game();
  auto* d = g.the<DialogBanHang>();
  obj = g.scene().spawn(itemKeo, d ? d->node() : g.scene().overlay(), "ItemHangHoaKeo");
  obj->setWorldPosition(e.screen);
  obj->spriteRef().picture = itemInfo(*g.the<const Content>(), {loai, id}).icon;
  if (auto* k = obj->get<ItemHangHoaKeo>()) {
    k->id = id;
    k->loai = loai;
  }
}

void ItemHangHoa::onDrag(const PointerEvent& e) {
  if (scrolling_) {
    if (scroll) scroll->onDrag(e);
    return;
  }
  if (obj) obj->setWorldPosition(e.screen);
}

void ItemHangHoa::onDragEnd(const PointerEvent& e) {
  if (scrolling_) {
    scrolling_ = false;
    if (scroll) scroll->onDragEnd(e);
    return;
  }
  if (!obj) return;
  if (auto* d = game().the<DialogBanHang>()) d->thaHang();
  drop();
}

void ItemHangHoa::drop() {
  if (!obj) return;
  if (Game* g = node().game()) g->scene().destroy(obj);
  obj = nullptr;
}

}  // namespace farmisle
