/*
 * Runs a recipe's row: fills it, shows its details while it is held, and turns a drag that leaves
 * the strip into a product carried to the drop zone. onDrag feeds the pointer to StripDrag, and
 * when that reports the lift, lift() creates a node with an ItemVatPhamKeo on the dialog's root.
 * The node's trigger callbacks tell the dialog when it enters or leaves vungtha, and onDragEnd
 * reads the dialog's `check` to decide whether the release counts as a drop. fill() has to run
 * before a row can be lifted, since it sets dialog_.
 */
#include "factories/item_vat_pham.h"

#include <algorithm>

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/saved_countdown.h"
#include "factories/dialog_nha_may.h"
#include "factories/factory_rules.h"
#include "factories/nha_may.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "ui/widgets/strip_drag.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// Both lookups use at(), so a factory or recipe index outside the catalogue throws instead of
// reading past the end.
const DataNhaMay::VatPham& recipeOf(Game& g, int nm, int id) {
  return g.the<const Content>()->nm.data.at(static_cast<size_t>(nm)).vp.at(static_cast<size_t>(id));
}

constexpr float kDragSize = 110;

}  // namespace

// Reaching the level is enough: a recipe with capmo 5 is locked at level 4 and open at level 5.
bool ItemVatPham::locked() const { return game().store().getInt(keys::level) < recipeOf(game(), idNm, id).capmo; }

void ItemVatPham::fill(DialogNhaMay& dialog) {
  dialog_ = &dialog;
  const auto& r = recipeOf(game(), idNm, id);
  const bool lock = locked();
  Node& row = node();
  if (Node* icon = row.childNamed("icon")) {
    ui::setPicture(*icon, lock ? r.iconLock : r.iconOpen);
    icon->sprite->grey = lock;
  }
  if (Node* name = row.childNamed("txtName")) ui::setText(*name, localText(game(), r.tenvp, r.namevp));
  if (Node* t = row.childNamed("txtTime")) {
    // Goes through productionSeconds, so a row filled while the tour runs shows the tour's
    // production time.
    ui::setText(*t, SavedCountdown::text(NhaMay::productionSeconds(game(), r.timesanxuat)));
    t->setActive(!lock);
  }
  if (unlock) {
    unlock->setActive(lock);
    if (Node* lv = unlock->childNamed("txtCapMo")) ui::setText(*lv, std::to_string(r.capmo));
  }
}

// ---- the details popup ---------------------------------------------------------------------

void ItemVatPham::setThongTin() {
  if (!dialogThongTin) return;
  Game& g = game();
  const Content& c = *g.the<const Content>();
  const auto& r = recipeOf(g, idNm, id);
  SaveStore& s = g.store();
  if (Node* n = dialogThongTin->childNamed("txtName")) ui::setText(*n, localText(g, r.tenvp, r.namevp));
  if (Node* n = dialogThongTin->childNamed("txtTime"))
    ui::setText(*n, SavedCountdown::text(NhaMay::productionSeconds(g, r.timesanxuat)));
  if (Node* n = dialogThongTin->childNamed("txtslKho"))
    ui::setText(*n, "x" + std::to_string(s.getInt(keys::slvp(r.idvatpham))));
  Node* list = dialogThongTin->childNamed("nl");
  if (!list) return;
  // Rows laid out once; as many are shown as the recipe has lines, centred.
  Stock stock(g);
  const float pitch = 190;
  // The popup has a fixed set of rows, so lines beyond their number are not shown.
  const auto lines = std::min(r.nl.size(), list->childCount());
  // Centres the rows around 0: three lines start at -190 and stand at -190, 0 and 190; two stand
  // at -95 and 95.
  const float x0 = -pitch * (static_cast<float>(lines) - 1) / 2;
  for (size_t k = 0; k < list->childCount(); ++k) {
    Node* row = list->child(k);
    row->setActive(k < lines);
    // Leaves before r.nl[k] is read, which would be past the recipe's last line.
    if (k >= lines) continue;
    const auto& l = r.nl[k];
    row->localPosition = {x0 + pitch * static_cast<float>(k), 0};
    auto item = factory_rules::itemOf(l);
    // A money line has no warehouse item, so the player's usd balance stands in for the count.
    int32_t have = item ? stock.count(*item) : s.getInt(keys::usd);
    if (Node* icon = row->childNamed("icon")) ui::setPicture(*icon, factory_rules::linePicture(c, l));
    if (Node* t = row->childNamed("txtSl")) {
      ui::setText(*t, std::to_string(have) + "/" + std::to_string(l.sl));
      t->labelRef().color = have >= l.sl ? Color{45, 150, 40, 255} : Color{201, 47, 37, 255};
    }
  }
}

// ---- the pointer ---------------------------------------------------------------------------

void ItemVatPham::onPointerDown(const PointerEvent&) {
  if (!dialogThongTin) return;
  Node* parent = dialogThongTin->parent();
  // localPosition is relative to the popup's parent, so the row's world position is converted to
  // that frame first.
  Vec2 at = node().worldPosition() - (parent ? parent->worldPosition() : Vec2{});
  float half = dialogThongTin->size.x / 2 + 8;
  // Holds back half the popup's width plus 8 at either side, so a row near the strip's end does
  // not push it off the screen.
  at.x = std::clamp(at.x, -kScreenWidth / 2 + half, kScreenWidth / 2 - half);
  // Just below the row, which stays in sight.
  dialogThongTin->localPosition = {at.x, at.y + (node().size.y + dialogThongTin->size.y) / 2 + 8};
  setThongTin();
  dialogThongTin->setActive(true);
}

void ItemVatPham::onPointerUp(const PointerEvent&) {
  if (dialogThongTin) dialogThongTin->setActive(false);
}

// The last argument permits lifting. It includes dialog_ because lift and onDrag use that pointer
// without testing it.
void ItemVatPham::onDragBegin(const PointerEvent& e) { drag_.begin(scroll, e, !locked() && dialog_); }

void ItemVatPham::lift(const PointerEvent& e) {
  Game& g = game();
  if (dialogThongTin) dialogThongTin->setActive(false);
  // Removes a product left from an earlier drag, so that a row has at most one.
  dropObj();
  Node& root = dialog_->node();
  obj = root.addChild("ItemVatPhamKeo");
  obj->size = {kDragSize, kDragSize};
  obj->localPosition = e.screen - root.worldPosition();
  obj->spriteRef().picture = recipeOf(g, idNm, id).iconOpen;
  obj->area = Area{true, DialogNhaMay::kDropLayer, {kDragSize * 0.5f, kDragSize * 0.5f}, {0, 0}};
  auto* k = obj->add<ItemVatPhamKeo>();
  k->id = id;
  k->dialog = dialog_;
}

void ItemVatPham::onDrag(const PointerEvent& e) {
  if (drag_.move(e)) lift(e);
  if (drag_.lifted() && obj) obj->localPosition = e.screen - dialog_->node().worldPosition();
}

void ItemVatPham::onDragEnd(const PointerEvent& e) {
  // end() is called first whatever was lifted, so a drag that merely scrolled is closed too.
  if (!drag_.end(e) || !obj) return;
  // Released over the zone: queue it (or ask for the missing ingredients).
  if (dialog_->check) dialog_->thaVatPham();
  // The carried node goes after any release, whether the recipe was queued or not.
  dropObj();
}

// Clearing the pointer makes a second call harmless; lifting, releasing and destroying the row all
// end up here.
void ItemVatPham::dropObj() {
  if (obj) game().scene().destroy(obj);
  obj = nullptr;
}

// The product hangs on the dialog's root and not on the row, so a row destroyed during a drag has
// to remove it itself.
void ItemVatPham::onDestroy() { dropObj(); }

// Other areas the product touches are ignored; entering and leaving vungtha are what the dialog
// hears of.
void ItemVatPhamKeo::onTriggerEnter(Node& other) {
  if (dialog && &other == dialog->vungtha) dialog->vatpham(id);
}

void ItemVatPhamKeo::onTriggerExit(Node& other) {
  if (dialog && &other == dialog->vungtha) dialog->exit(id);
}

}  // namespace farmisle
