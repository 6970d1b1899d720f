/*
 * Passes a tap on the lock to the NhaCongDong found among its parents, and ignores it when the
 * pointer is over the interface or `move` is not 1.
 */
#include "trade/icon_lock_cong_dong.h"

#include "core/keys.h"
#include "platform/game.h"
#include "trade/nha_cong_dong.h"

namespace farmisle {

void IconLockCongDong::onClick(const PointerEvent&) {
  if (game().input().pointerOverUI() || game().store().getInt(keys::move) != 1) return;
  if (auto* house = node().getInParent<NhaCongDong>()) house->OpenDialog();
}

}  // namespace farmisle
