#include "inventory/nha_kho.h"

#include "core/keys.h"
#include "core/manager.h"
#include "inventory/dialog_nha_kho.h"
#include "platform/game.h"

namespace farmisle {

void NhaKho::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  auto* kho = game().the<DialogNhaKho>();
  if (!kho) return;
  SaveStore& s = game().store();
  if (s.hasKey(keys::huongdan)) {
    if (s.getInt(keys::huongdan) != kTutorialStep) return;
    kho->Open();
    if (auto* m = game().the<Manager>()) m->ClickNhanVatHuongDan();
    return;
  }
  kho->Open();
}

}  // namespace farmisle
