/*
 * Shows the seaport greyed or in colour by level and answers a tap with a notice or the port
 * dialog. Press and release both go through tap_, and a release it rejects does nothing. moCang()
 * is static, so it needs no CangBien.
 */
#include "trade/cang_bien.h"

#include "core/keys.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "trade/building_look.h"
#include "trade/dialog_cang_bien.h"
#include "trade/seaport_rules.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"

namespace farmisle {

void CangBien::start() { setOpenLook(node(), game().store().getInt(keys::level) >= seaport::kOpenLevel); }

// Can turn the colour on but not off: below the opening level the look is left alone.
void CangBien::checkcapdo() {
  if (game().store().getInt(keys::level) >= seaport::kOpenLevel) setOpenLook(node(), true);
}

void CangBien::onPointerDown(const PointerEvent& e) {
  tap_.press(e);
  vitricu = tap_.vitricu;
  mouseTime = tap_.mouseTime;
}

void CangBien::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  moCang(game(), node().child(0) ? node().child(0)->worldPosition() : node().worldPosition());
}

void CangBien::moCang(Game& g, Vec2 at) {
  g.need<BtnSetting>().click2();
  // The level is tested before the tour, so a tap on the closed port gets its notice even while
  // the tour runs.
  if (g.store().getInt(keys::level) < seaport::kOpenLevel) {
    g.need<ThongBaoController>().hienThongBao(LoaiKey::moocapdo, seaport::kOpenLevel, at);
    return;
  }
  if (Tutorial::of(g).running()) return;  // no boat or sea good is bought with the tour's gold
  g.need<DialogCangBien>().Open();
}

}  // namespace farmisle
