#include "trade/icon_dan.h"

#include "core/keys.h"
#include "platform/game.h"
#include "trade/dialog_don_hang.h"
#include "trade/nha_dan.h"

namespace farmisle {

void IconDan::onClick(const PointerEvent&) {
  Game& g = game();
  if (g.input().pointerOverUI() || g.store().getInt(keys::move) != 1) return;
  auto* house = node().getInParent<NhaDan>();
  // A bubble closing after its order was filled has nothing to open.
  if (!house || !house->checkDonHang) return;
  g.need<DialogDonHang>().Open(house->name());
}

}  // namespace farmisle
