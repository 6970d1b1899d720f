/*
 * Passes a refusal's notice, when it carries one, to the notice controller; a silent refusal
 * returns before the controller is looked up.
 */
#include "core/refusal.h"

#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"

namespace farmisle {

void showRefusal(Game& game, const Refusal& refusal) {
  if (!refusal.notice) return;
  game.need<ThongBaoController>().hienCanvas(*refusal.notice, 0);
}

void showRefusal(Game& game, const Refusal& refusal, Vec2 at) {
  if (!refusal.notice) return;
  game.need<ThongBaoController>().hienThongBao(*refusal.notice, 0, at);
}

}  // namespace farmisle
