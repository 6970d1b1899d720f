/*
 * Pointer down records place and time; pointer up checks them and squeezes the picture, and a
 * delayed task restores it.
 */
#include "ui/effects/hieu_ung_click_nha.h"

#include "core/keys.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"

namespace farmisle {

void HieuUngClickNha::onPointerDown(const PointerEvent& e) {
  vitricu = e.screen;
  mouseTime = e.time;
}

void HieuUngClickNha::onPointerUp(const PointerEvent& e) {
  Game& g = game();
  if (g.input().pointerOverUI()) return;
  // Dividing by the zoom turns screen distance into map units.
  if (distance(e.screen, vitricu) / g.camera().zoom >= kMaxDistance) return;
  if (e.time - mouseTime >= kMaxSeconds) return;
  // A second squeeze during the bounce would store the shrunken scale as the rest scale.
  if (g.store().getInt(keys::move) != 1 || checkClick) return;
  g.need<BtnSetting>().click2();
  Node& n = target ? *target : node();
  rest_ = n.localScale;
  checkClick = true;
  n.localScale = rest_ * kSqueeze;
  back_ = after(kBounceSeconds, [this, &n] {
    n.localScale = rest_;
    checkClick = false;
  });
}

}  // namespace farmisle
