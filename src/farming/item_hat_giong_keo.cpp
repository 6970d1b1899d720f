/*
 * Runs one crop's row in the seed bar, from its locked look to the seed dragged over the map. Crop
 * facts come from the catalogue by `id`, and the lock is worked out afresh from the saved level.
 * setDetail paints the locked look and checkLevel lifts it. Drags pass through `drag_`; when it
 * reports a lift, the row spawns the seed in `obj`, closes the bar and locks the camera until the
 * drag ends.
 */
#include "farming/item_hat_giong_keo.h"

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "farming/dialog_hat_giong.h"
#include "farming/item_keo.h"
#include "platform/game.h"
#include "ui/widgets/strip_drag.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// `at` throws for an id outside the catalogue, so the row needs a valid one.
const DataNongSan::NongSan& cropOf(Game& g, int id) {
  return g.the<const Content>()->ns.data.at(static_cast<size_t>(id));
}

}  // namespace

bool ItemHatGiongKeo::locked() const { return game().store().getInt(keys::level) < cropOf(game(), id).capmo; }

// The row's third part is its seed price, shown once the crop is unlocked.
void ItemHatGiongKeo::setDetail() {
  const auto& c = cropOf(game(), id);
  ui::setPicture(*node().child(0), c.iconsanphamlock);
  if (unlock && unlock->child(0)) ui::setText(*unlock->child(0), std::to_string(c.capmo));
  if (Node* price = node().child(2)) {
    ui::setText(*price, std::to_string(c.giamua));
    price->setActive(false);
  }
}

// Works one way: it unlocks the row but never paints the lock back. With a capmo of 5, level 4
// returns early and level 5 unlocks.
void ItemHatGiongKeo::checkLevel() {
  if (locked()) return;
  ui::setPicture(*node().child(0), cropOf(game(), id).iconsanpham);
  if (unlock) unlock->setActive(false);
  if (Node* price = node().child(2)) price->setActive(true);
}

void ItemHatGiongKeo::setthongTin() {
  const auto& c = cropOf(game(), id);
  ui::setText(*txtName, localName(game(), c));
  ui::setText(*txtUsd, std::to_string(c.giamua));
  ui::setText(*txtTime, SavedCountdown::text(c.time));
  ui::setText(*txtslKho, "x" + std::to_string(game().store().getInt(keys::slnongsan(id))));
}

// ---- the pointer ---------------------------------------------------------------------------

void ItemHatGiongKeo::onPointerDown(const PointerEvent&) {
  if (!dialogTT) return;
  // The popup stands above the row, inside the screen.
  Node* parent = dialogTT->parent();
  Vec2 at = node().worldPosition() - (parent ? parent->worldPosition() : Vec2{});
  // Half the popup plus a margin of 8: a popup 300 wide keeps its centre at least 158 from either
  // side edge.
  float half = dialogTT->size.x / 2 + 8;
  float left = -kScreenWidth / 2 + half, right = kScreenWidth / 2 - half;
  at.x = std::min(std::max(at.x, left), right);
  dialogTT->localPosition = {at.x, at.y - 150};
  setthongTin();
  dialogTT->localScale = {1, 1};
}

void ItemHatGiongKeo::onPointerUp(const PointerEvent&) {
  if (dialogTT) dialogTT->localScale = {0, 0};
}

void ItemHatGiongKeo::onDragBegin(const PointerEvent& e) { drag_.begin(scroll, e, !locked()); }

void ItemHatGiongKeo::lift(const PointerEvent& e) {
  Game& g = game();
  if (dialogTT) dialogTT->localScale = {0, 0};
  if (obj) g.scene().destroy(obj);
  obj = g.scene().spawn(obSinh, g.scene().world(), "ItemKeo");
  obj->setWorldPosition(e.world);
  obj->spriteRef().picture = cropOf(g, id).iconsanpham;
  if (auto* k = obj->get<ItemKeo>()) k->id = id;
  g.need<DialogHatGiong>().Close();
  g.need<Manager>().LockCam();
}

void ItemHatGiongKeo::onDrag(const PointerEvent& e) {
  if (drag_.move(e)) lift(e);
  if (drag_.lifted() && obj) obj->setWorldPosition(e.world);
}

// Without a lifted seed, lift has not locked the camera for this drag, so the unlock is skipped
// too.
void ItemHatGiongKeo::onDragEnd(const PointerEvent& e) {
  if (!drag_.end(e) || !obj) return;
  game().scene().destroy(obj);
  obj = nullptr;
  game().need<Manager>().UnlockCam();
}

void ItemHatGiongKeo::onDestroy() {
  if (obj) game().scene().destroy(obj);
  obj = nullptr;
}

}  // namespace farmisle
