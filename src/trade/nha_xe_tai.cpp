/*
 * Gates the truck by the player's level: the saved level decides both its look and what a tap
 * does. It is read again at start, at each level check and at each tap, so no separate "opened"
 * flag has to be kept in step.
 */
#include "trade/nha_xe_tai.h"

#include "core/keys.h"
#include "platform/game.h"
#include "trade/dialog_xe_tai_ban_hang.h"
#include "ui/notices/thong_bao_controller.h"

namespace farmisle {

bool NhaXeTai::open() const { return game().store().getInt(keys::level) >= kCapMo; }

void NhaXeTai::start() { look(open()); }

void NhaXeTai::checkcapdo() {
  if (open()) look(true);
}

// The locked look is the truck greyed out; the normal look its colours.
void NhaXeTai::look(bool normal) {
  // Walks the whole tree with its own stack; sprites whose picture does not begin with "emoji:"
  // keep their colours.
  std::vector<Node*> stack{&node()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->sprite && n->sprite->picture.rfind("emoji:", 0) == 0) n->sprite->grey = !normal;
    for (const auto& c : n->children()) stack.push_back(c.get());
  }
}

void NhaXeTai::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  if (!open()) {
    Node* first = node().child(0);
    game().need<ThongBaoController>().hienThongBao(LoaiKey::moocapdo, kCapMo,
                                                   first ? first->worldPosition() : node().worldPosition());
    return;
  }
  game().need<DialogXeTaiBanHang>().Open();
}

}  // namespace farmisle
