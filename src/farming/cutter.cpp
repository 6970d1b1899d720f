#include "farming/cutter.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "farming/dialog_hat_giong.h"
#include "platform/game.h"

namespace farmisle {

void Cutter::onDragBegin(const PointerEvent& e) {
  Game& g = game();
  node().localScale = {0, 0};
  if (obj) g.scene().destroy(obj);
  obj = g.scene().spawn(cutter, g.scene().world(), "cutter");
  obj->setWorldPosition(e.world);
  DialogHatGiong& bar = g.need<DialogHatGiong>();
  bar.Close();
  g.need<Manager>().LockCam();
  if (Tutorial::of(g).running()) bar.removeHand();
}

void Cutter::onDrag(const PointerEvent& e) {
  if (obj) obj->setWorldPosition(e.world);
}

void Cutter::onDragEnd(const PointerEvent& e) {
  if (!obj) return;
  obj->setWorldPosition(e.world);
  game().scene().destroy(obj);
  obj = nullptr;
  game().need<Manager>().UnlockCam();
  DialogHatGiong& bar = game().need<DialogHatGiong>();
  // Inside the tour a stroke that cut nothing puts the cutter back on the bar with its hand, so
  // the harvest step always has its way on.
  if (Tutorial::of(game()).at(tour::kHarvest))
    bar.OnAddHandAnimation();
  else
    bar.OnPointerDownClick();
}

void Cutter::onDestroy() {
  if (obj) game().scene().destroy(obj);
  obj = nullptr;
}

}  // namespace farmisle
