/*
 * Handles taps on the market stand: below the opening level a tap brings a notice naming that
 * level, from it on the sales dialog.
 */
#include "trade/nha_ban_hang.h"

#include "core/keys.h"
#include "platform/game.h"
#include "trade/building_look.h"
#include "trade/dialog_ban_hang.h"
#include "trade/market_rules.h"
#include "ui/notices/thong_bao_controller.h"

namespace farmisle {

void NhaBanHang::start() { setOpenLook(node(), game().store().getInt(keys::level) >= market::kOpenLevel); }

// Only ever switches the open look on; start is what sets the closed look, so a call below the
// opening level changes nothing.
void NhaBanHang::checkcapdo() {
  if (game().store().getInt(keys::level) >= market::kOpenLevel) setOpenLook(node(), true);
}

void NhaBanHang::onPointerDown(const PointerEvent& e) {
  tap_.press(e);
  vitricu = tap_.vitricu;
  mouseTime = tap_.mouseTime;
}

void NhaBanHang::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  if (game().store().getInt(keys::level) < market::kOpenLevel) {
    Vec2 at = node().child(0) ? node().child(0)->worldPosition() : node().worldPosition();
    game().need<ThongBaoController>().hienThongBao(LoaiKey::moocapdo, market::kOpenLevel, at);
    return;
  }
  game().need<DialogBanHang>().Open();
}

}  // namespace farmisle
