/*
 * Shows one item's stock in the list and drives the sale panel that the rows share. A tap binds
 * the panel's buttons to this row, plus and minus move the chosen quantity between 0 and the last
 * read stock, and a sale goes through warehouse_rules before the row reads its count again. The
 * panel therefore acts for the row tapped last.
 */
#include "inventory/item_kho.h"

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "inventory/dialog_nha_kho.h"
#include "inventory/stock.h"
#include "inventory/warehouse_rules.h"
#include "platform/game.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

void ItemKho::checkSoLuong() {
  soluong = game().store().getInt(countKey(ref()));
  if (Node* count = node().child(1)) ui::setText(*count, "x" + std::to_string(soluong));
  // This only ever hides: a row restocked from 0 to 5 gets its new label here but stays inactive
  // until other code shows it.
  if (soluong <= 0) node().setActive(false);
}

void ItemKho::onTap() {
  if (Tutorial::of(game()).running()) return;
  const Content& c = *game().the<const Content>();
  ItemInfo info = itemInfo(c, ref());
  ui::setPicture(*icon, info.icon);
  ui::setText(*txtName, localName(game(), info));
  if (loai == Loai::nongsan)
    ui::setText(*txtMota, game().tr("Products are harvested from field!"));
  else
    ui::setText(*txtMota, localText(game(), info.mota, info.detail));
  // The buttons still call the previously tapped row, so they are bound again on each tap.
  ui::setAction(*btnCong, [this] { buttonCong(); });
  ui::setAction(*btnTru, [this] { buttonTru(); });
  ui::setAction(*btnBan, [this] { ban(); });
  // Half the stock, rounded down: 7 stored starts at 3, and a single unit starts at 0 with the
  // sell button greyed.
  slban = soluong / 2;
  refreshSale();
  dialogBan->setActive(true);
}

void ItemKho::refreshSale() {
  const Content& c = *game().the<const Content>();
  ui::setText(*txtSoLuong, std::to_string(slban) + "/" + std::to_string(soluong));
  ui::setText(*txtgia, std::to_string(itemInfo(c, ref()).giaban * slban));
  ui::setPicture(*btnTru, slban == 0 ? trumax : trubt);
  ui::setPicture(*btnCong, slban == soluong ? congmax : congbt);
  // Nothing chosen, nothing to sell: the button greys out rather than closing on nothing.
  ui::setEnabled(*btnBan, slban > 0);
}

void ItemKho::buttonCong() {
  if (slban >= soluong) return;
  ++slban;
  refreshSale();
}

void ItemKho::buttonTru() {
  if (slban <= 0) return;
  --slban;
  refreshSale();
}

void ItemKho::ban() {
  warehouse_rules::sell(game(), ref(), slban);
  dialogBan->setActive(false);
  // Comes after the sale so that a row sold down to 0 hides before layoutRows places the shown
  // rows.
  checkSoLuong();
  slban = 0;
  game().need<DialogNhaKho>().layoutRows();
}

// The list scrolls under the finger wherever the drag starts.
void ItemKho::onDragBegin(const PointerEvent& e) {
  if (scroll) scroll->onDragBegin(e);
}
void ItemKho::onDrag(const PointerEvent& e) {
  if (scroll) scroll->onDrag(e);
}
void ItemKho::onDragEnd(const PointerEvent& e) {
  if (scroll) scroll->onDragEnd(e);
}

}  // namespace farmisle
