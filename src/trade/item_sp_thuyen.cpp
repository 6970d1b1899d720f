/*
 * Handles a row of the port dialog's goods list: a press opens the shared details box, and a drag
 * either scrolls or carries the good. Whether obj is set tells the two kinds of drag apart from
 * start to release. The release goes to the dialog's thaHang, after which the carried picture is
 * destroyed.
 */
#include "trade/item_sp_thuyen.h"

#include <algorithm>

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "platform/game.h"
#include "trade/dialog_cang_bien.h"
#include "trade/goods_strip.h"
#include "trade/item_thung_hang.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// The id must be a valid catalogue index: at() throws on one past the end, and on a negative one,
// which the cast turns into a huge number.
const DataVPThuyen::VPThuyen& good(const Game& g, int id) {
  return g.the<const Content>()->thuyen.data.at(static_cast<size_t>(id));
}

}  // namespace

Template VpThuyenKeo::icon() {
  return draggedGoods(ItemThungHang::kLayer, [](Node& n) { n.add<VpThuyenKeo>(); });
}

// Reaching the unlock level is enough: with capmo 12, level 11 is locked and level 12 is open.
bool ItemSpThuyen::locked() const { return game().store().getInt(keys::level) < good(game(), id).capmo; }

void ItemSpThuyen::checkCapDo() {
  const auto& g = good(game(), id);
  bool lock = locked();
  if (Node* icon = node().childNamed("icon")) ui::setPicture(*icon, lock ? g.iconLock : g.iconOpen);
  if (Node* khoa = node().childNamed("khoa")) {
    khoa->setActive(lock);
    if (Node* lv = khoa->childNamed("txtCapMo")) ui::setText(*lv, std::to_string(g.capmo));
  }
  if (Node* price = node().childNamed("txtgia")) {
    ui::setText(*price, std::to_string(g.giamua));
    price->setActive(!lock);
  }
}

// ---- the details ---------------------------------------------------------------------------

void ItemSpThuyen::onPointerDown(const PointerEvent&) {
  game().need<BtnSetting>().click();
  if (!DialogThongTin) return;
  const auto& g = good(game(), id);
  Node* parent = DialogThongTin->parent();
  Vec2 at = node().worldPosition() - (parent ? parent->worldPosition() : Vec2{});
  float half = DialogThongTin->size.x / 2 + 8;
  Vec2 p0 = parent ? parent->worldPosition() : Vec2{};
  // The box is placed relative to its parent, so the screen limits are shifted by the parent's
  // position. For a box 300 wide, half is 158; under a parent at x 500 the lower limit is -342,
  // which is 158 on the screen.
  at.x = std::clamp(at.x, half - p0.x, kScreenWidth - half - p0.x);
  DialogThongTin->localPosition = {at.x, at.y - 170};
  ui::setText(*txtName, localName(game(), g));
  ui::setText(*txttime, SavedCountdown::text(g.time));
  ui::setText(*txtgia, std::to_string(g.giamua));
  ui::setText(*txtslKho, "x" + std::to_string(game().store().getInt(keys::slvpthuyen(id))));
  DialogThongTin->setActive(true);
}

void ItemSpThuyen::onPointerUp(const PointerEvent&) {
  if (DialogThongTin) DialogThongTin->setActive(false);
}

// ---- the drag ------------------------------------------------------------------------------

void ItemSpThuyen::onDragBegin(const PointerEvent& e) {
  // The list hears of the drag first because a locked good still scrolls it; for an unlocked one
  // that scroll is ended again below.
  if (scroll) scroll->onDragBegin(e);
  if (locked()) return;
  // The press that began this drag opened the details, which would otherwise stay up beside the
  // carried picture.
  if (DialogThongTin) DialogThongTin->setActive(false);
  drop();
  Game& g = game();
  obj = g.scene().spawn(itemKeo, g.need<DialogCangBien>().node(), "VpThuyenKeo");
  obj->setWorldPosition(e.screen);
  obj->spriteRef().picture = good(g, id).iconOpen;
  if (auto* k = obj->get<VpThuyenKeo>()) k->id = id;
  if (scroll) scroll->onDragEnd(e);  // the good leaves the list: the list stays where it is
}

void ItemSpThuyen::onDrag(const PointerEvent& e) {
  if (obj) {
    obj->setWorldPosition(e.screen);
    return;
  }
  if (scroll) scroll->onDrag(e);
}

void ItemSpThuyen::onDragEnd(const PointerEvent& e) {
  if (!obj) {
    if (scroll) scroll->onDragEnd(e);
    return;
  }
  int good_ = id;
  // The dialog is told before drop(), while the picture is still over its target.
  game().need<DialogCangBien>().thaHang(good_);
  drop();
  if (DialogThongTin) DialogThongTin->setActive(false);
}

// Safe to repeat: disable, destroy and a new drag call it too, and without a picture it returns at
// once.
void ItemSpThuyen::drop() {
  if (!obj) return;
  if (Game* g = node().game()) g->scene().destroy(obj);
  obj = nullptr;
}

}  // namespace farmisle
