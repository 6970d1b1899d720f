/*
 * Fills an offer's tile from the catalogue and sells it. The purchase is settled by truck_rules
 * from the item and quantity, not from the price shown, and only a successful one makes the dialog
 * replace the tile.
 */
#include "trade/item_hang_xe_tai.h"

#include "core/content/local_name.h"
#include "core/manager.h"
#include "platform/game.h"
#include "trade/dialog_xe_tai_ban_hang.h"
#include "trade/truck_rules.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

ItemRef ItemHangXeTai::item(int loai, int idvp) {
  static constexpr LoaiKho kinds[3] = {LoaiKho::sanpham, LoaiKho::vpoto, LoaiKho::vpthuyen};
  // Category 1 gives vpoto; one outside 0 to 2, such as 7, falls back to sanpham.
  return {kinds[loai >= 0 && loai < 3 ? loai : 0], idvp};
}

void ItemHangXeTai::set() {
  const Content& c = *game().the<const Content>();
  ItemInfo info = itemInfo(c, item(loai, idvp));
  ui::setText(*txtName, localName(game(), info));
  ui::setText(*txtSL, "x" + std::to_string(sl));
  gia = truck_rules::price(c, {item(loai, idvp), sl});
  ui::setText(*txtGia, std::to_string(gia));
  ui::setPicture(*icon, info.icon);
}

void ItemHangXeTai::btnMua() {
  Game& g = game();
  g.need<BtnSetting>().click();
  // The goods, the money and the fresh offer change in this one step.
  if (auto refused = truck_rules::buy(g, {item(loai, idvp), sl})) return showRefusal(g, *refused);
  g.need<Manager>().hieuUngtrencanvas(g.camera().screenToWorld(g.input().pointerScreen()));
  DialogXeTaiBanHang& d = g.need<DialogXeTaiBanHang>();
  // Positions start at 0 but child 0 is the template, so the tile at position 2 is dropped as 3.
  // That drops this very tile, so what follows uses only the local d.
  d.VpMoi(d.viTri(*this) + 1);
  d.writeKho();
}

}  // namespace farmisle
