#include "trade/cang_bien.h"

#include "core/keys.h"
#include "platform/game.h"
#include "trade/dialog_cang_bien.h"
#include "trade/seaport_rules.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"

namespace farmisle {

void CangBien::setLook(Node& building, bool open) {
  std::vector<Node*> stack{&building};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->sprite && !n->sprite->picture.empty() && n->sprite->picture.rfind("emoji:", 0) == 0) n->sprite->grey = !open;
    for (auto& c : n->children()) stack.push_back(c.get());
  }
}

void CangBien::start() { setLook(node(), game().store().getInt(keys::level) >= seaport::kOpenLevel); }

void CangBien::checkcapdo() {
  if (game().store().getInt(keys::level) >= seaport::kOpenLevel) setLook(node(), true);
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
  if (auto* b = g.the<BtnSetting>()) b->click2();
  if (g.store().getInt(keys::level) < seaport::kOpenLevel) {
    if (auto* tb = g.the<ThongBaoController>()) tb->hienThongBao(LoaiKey::moocapdo, seaport::kOpenLevel, at);
    return;
  }
  if (auto* d = g.the<DialogCangBien>()) d->Open();
}

}  // namespace farmisle
