/*
 * Shows one animal in the pen dialog and carries out what the player does to it: feeding,
 * finishing with gold and collecting. Each action first checks the saved state, then pays or moves
 * stock, and only then changes the state. The countdown belongs to the ObVatNuoi timer on the pen,
 * found through tenOB and idVatNuoi, which sends seconds and the finished state back here. The
 * figure is reused for other pens of its kind, so it keeps no state of its own beyond the
 * animation.
 */
#include "livestock/vat_nuoi.h"

#include <cmath>

#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "inventory/item_ref.h"
#include "inventory/stock.h"
#include "livestock/chuong_vat_nuoi.h"
#include "livestock/dialog_vat_nuoi.h"
#include "livestock/livestock_rules.h"
#include "livestock/ob_vat_nuoi.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

ChuongVatNuoi* penNamed(Game& g, const std::string& name) {
  Node* n = g.scene().find(name);
  return n ? n->get<ChuongVatNuoi>() : nullptr;
}

}  // namespace

std::string VatNuoi::trangThai() const {
  return bound() ? vatnuoi::state(game().store(), idVatNuoi, tenOB) : std::string();
}

void VatNuoi::play(const std::string& anim) {
  anim_ = anim;
  t_ = 0;
  // Only a hungry animal is drawn grey; eating or a ready product gives it its colour back.
  if (ske && ske->sprite) ske->sprite->grey = anim == vatnuoi::doi;
}

void VatNuoi::showThongTin() { play(trangThai()); }

void VatNuoi::hienTrangThai() {
  std::string st = trangThai();
  // An empty state borrows the hungry look, but the bubbles below compare the real state, so none
  // of them shows.
  play(st.empty() ? vatnuoi::doi : st);
  if (bubbleTime) bubbleTime->setActive(st == vatnuoi::an);
  if (bubbleDoi) bubbleDoi->setActive(st == vatnuoi::doi);
  if (bubbleThuHoach) bubbleThuHoach->setActive(st == vatnuoi::thuhoach);
  // Sets the text at once; otherwise it would keep the old seconds until the timer's next tick.
  if (st == vatnuoi::an)
    if (ChuongVatNuoi* p = penNamed(game(), tenOB))
      if (ObVatNuoi* t = p->timer(idVatNuoi)) setTime(t->time);
}

// ---- feeding -------------------------------------------------------------------------------

void VatNuoi::ThucAn(int id) {
  // An animal that is eating or has a product waiting ignores the drop, so no feed is used up.
  if (!bound() || trangThai() != vatnuoi::doi) return;
  Stock stock(game());
  if (stock.count({LoaiKho::sanpham, id}) <= 0) {
    game().need<DialogVatNuoi>().MoDialogThieuTA(this);
    return;
  }
  idThucan = id;
  // The feed leaves storage before the state changes; if it cannot be taken the animal stays
  // hungry.
  if (!stock.takeOut({LoaiKho::sanpham, id}, 1)) return;
  ChoAn();
}

void VatNuoi::ChoAn() { startEating(); }

void VatNuoi::startEating() {
  SaveStore& s = game().store();
  // The state has to be saved before BatDauNuoi, which redraws the pen from the saved states.
  s.setString(keys::trangthaivatnuoi(idVatNuoi, tenOB), vatnuoi::an);
  if (ChuongVatNuoi* p = penNamed(game(), tenOB))
    if (ObVatNuoi* t = p->timer(idVatNuoi)) {
      s.setInt(keys::timevatnuoi(idVatNuoi, tenOB), t->timegoc);
      t->BatDauNuoi();
    }
  hienTrangThai();
  // Refreshes the stock shown beside the feed, which is one lower after a feed from storage and
  // unchanged after one paid with gold.
  game().need<DialogVatNuoi>().checkSL();
}

void VatNuoi::ChoAn2() {
  // Acts only for the hungry animal it was opened for: a late press never touches another pen.
  if (!bound() || trangThai() != vatnuoi::doi) return;
  // A refused payment leaves the panel open and the animal hungry. Gold replaces the feed here, so
  // storage is not touched.
  if (auto refused = vatnuoi::payFeed(game())) return showRefusal(game(), *refused);
  startEating();
  game().need<DialogVatNuoi>().DongDialogThieuTA();
}

void VatNuoi::dungVang() {
  ChuongVatNuoi* p = bound() ? penNamed(game(), tenOB) : nullptr;
  ObVatNuoi* t = p ? p->timer(idVatNuoi) : nullptr;
  if (!t) return;
  // The figure's place on the screen is turned into the map point that the notice needs. No redraw
  // is needed on success, because the timer's ready() reaches this figure while the dialog is open
  // on its pen.
  if (!t->DungVang(game().camera().screenToWorld(node().worldPosition()))) return;
  game().need<BtnSetting>().click2();
}

// ---- the timer's news ----------------------------------------------------------------------

void VatNuoi::setTime(int timeLon) {
  if (txtTime) ui::setText(*txtTime, SavedCountdown::text(timeLon));
  if (txtCoin) ui::setText(*txtCoin, std::to_string(SavedCountdown::goldPrice(timeLon)));
}

void VatNuoi::ChuyenTrangThaiThuHoach() {
  if (bound()) game().store().setString(keys::trangthaivatnuoi(idVatNuoi, tenOB), vatnuoi::thuhoach);
  hienTrangThai();
}

// ---- collecting one ------------------------------------------------------------------------

void VatNuoi::thuHoach() {
  // This also stops a double tap: the first collection makes the animal hungry, so the second
  // finds nothing ready.
  if (trangThai() != vatnuoi::thuhoach) return;
  const Content& c = *game().the<const Content>();
  if (idChuong < 0 || static_cast<size_t>(idChuong) >= c.vn.data.size()) return;
  Stock stock(game());
  // Stock is filled first. If the product does not fit, the animal stays ready and can be
  // collected later.
  if (!stock.putIn({LoaiKho::sanpham, c.vn.data[static_cast<size_t>(idChuong)].idsanpham}, 1)) return;
  game().need<BtnSetting>().click2();
  ChuongVatNuoi* p = penNamed(game(), tenOB);
  // The timer resets the state and reports to the tour; without a pen or timer the state is
  // written here, so the product cannot be collected twice.
  if (ObVatNuoi* t = p ? p->timer(idVatNuoi) : nullptr)
    t->thuHoach();
  else
    game().store().setString(keys::trangthaivatnuoi(idVatNuoi, tenOB), vatnuoi::doi);
  hienTrangThai();
  if (p) p->veVatNuoi();
  game().need<Manager>().hieuUngtrencanvas(game().camera().screenToWorld(node().worldPosition()));
}

// ---- the animations ------------------------------------------------------------------------

// Hungry: a slow, low sway; eating: quick nods; ready: little hops.
void VatNuoi::update(double dt) {
  if (!ske) return;
  t_ += dt;
  // The speeds are in radians a second: at 9 a nod takes about 0.7 seconds, at 1.6 a sway about
  // 3.9.
  float s = static_cast<float>(std::sin(t_ * (anim_ == vatnuoi::an ? 9.0 : anim_ == vatnuoi::thuhoach ? 5.0 : 1.6)));
  if (anim_ == vatnuoi::an) {
    ske->localScale = {1 + 0.03f * s, 1 - 0.06f * s};
    ske->localPosition.y = 10 + 3 * s;
  } else if (anim_ == vatnuoi::thuhoach) {
    // The scale is reset because the eating animation may have left the picture stretched.
    ske->localScale = {1, 1};
    // The absolute value turns each half wave into a hop, one about every 0.63 seconds, moving y
    // between its resting 10 and 2.
    ske->localPosition.y = 10 - 8 * std::fabs(s);
  } else {
    ske->localScale = {1 + 0.02f * s, 1};
    ske->localPosition.y = 10;
  }
}

}  // namespace farmisle
