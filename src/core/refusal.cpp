#include "core/refusal.h"

#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"

namespace farmisle {

void showRefusal(Game& game, const Refusal& refusal) {
  if (!refusal.notice) return;
  if (auto* tb = game.the<ThongBaoController>()) tb->hienCanvas(*refusal.notice, 0);
}

void showRefusal(Game& game, const Refusal& refusal, Vec2 at) {
  if (!refusal.notice) return;
  if (auto* tb = game.the<ThongBaoController>()) tb->hienThongBao(*refusal.notice, 0, at);
}

}  // namespace farmisle
