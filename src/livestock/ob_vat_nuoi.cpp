/*
 * Runs the eating countdown of one animal and moves its saved state from eating to ready.
 * BatDauNuoi sets the seconds and vnLon repeats itself once a second until ready ends the run,
 * while start picks up a run from the save and DungVang cuts one short. The saved state decides
 * whether the animal is eating; time only holds the seconds left. The pen and the open dialog are
 * told along the way.
 */
#include "livestock/ob_vat_nuoi.h"

#include <algorithm>

#include "core/finish_now.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "core/tutorial.h"
#include "livestock/chuong_vat_nuoi.h"
#include "livestock/dialog_vat_nuoi.h"
#include "livestock/livestock_rules.h"
#include "livestock/vat_nuoi.h"
#include "platform/game.h"

namespace farmisle {

ChuongVatNuoi* ObVatNuoi::pen() const { return node().getInParent<ChuongVatNuoi>(); }

bool ObVatNuoi::eating() const { return vatnuoi::state(game().store(), idVatNuoi, tenChuong) == vatnuoi::an; }

void ObVatNuoi::save() { countdown().save(game(), time); }

SavedCountdown ObVatNuoi::countdown() const {
  return {keys::timevatnuoi(idVatNuoi, tenChuong), keys::timethucvatnuoi(idVatNuoi, tenChuong)};
}

void ObVatNuoi::start() {
  const Content& c = *game().the<const Content>();
  if (idChuong >= 0 && static_cast<size_t>(idChuong) < c.vn.data.size())
    timegoc = c.vn.data[static_cast<size_t>(idChuong)].time;
  // The name goes into every saved key, so it must be set before eating() or countdown() is asked.
  if (ChuongVatNuoi* p = pen()) tenChuong = p->C();
  SaveStore& s = game().store();
  if (!eating()) return;
  if (const int left = countdown().secondsLeft(game()); left > 0) {
    time = left;
    vnLon(restoredTickWait());
    return;
  }
  // The product got ready while the game was closed.
  time = 0;
  // The state is saved before the pen redraws, because veVatNuoi draws from the saved states.
  s.setString(keys::trangthaivatnuoi(idVatNuoi, tenChuong), vatnuoi::thuhoach);
  if (ChuongVatNuoi* p = pen()) {
    p->HienIconSP();
    p->veVatNuoi();
  }
}

void ObVatNuoi::BatDauNuoi() {
  Tutorial& tour = Tutorial::of(game());
  // The tour uses its own short time. The vnLon call that follows saves it over the full time that
  // VatNuoi::startEating wrote.
  time = tour.running() ? tour::kAnimalSeconds : timegoc;
  vnLon();
  if (ChuongVatNuoi* p = pen()) p->veVatNuoi();
  tour.complete(tour::kFeedAnimal);
}

void ObVatNuoi::vnLon(double wait) {
  SaveStore& s = game().store();
  // Only the figures of the pen open in the dialog are bound to this timer; otherwise the seconds
  // would land on an animal of another pen.
  if (s.getString(keys::chonchuong) == tenChuong)
    if (VatNuoi* f = game().need<DialogVatNuoi>().figure(idChuong, idVatNuoi)) f->setTime(time);
  save();
  // Drops a tick still pending, so a restart never leaves two countdowns running on one animal.
  cancel(tick_);
  tick_ = after(wait, [this] {
    if (ChuongVatNuoi* p = pen(); p && p->iconDangAn) p->iconDangAn->setActive(true);
    // Time falls after the wait: starting at 2, it shows 2, waits, shows 1, waits, and is ready
    // after two waits.
    --time;
    if (time > 0) {
      vnLon();
      return;
    }
    ready();
  });
}

void ObVatNuoi::ready() {
  tick_ = {};
  time = 0;
  save();
  SaveStore& s = game().store();
  VatNuoi* f = game().need<DialogVatNuoi>().figure(idChuong, idVatNuoi);
  // With the dialog open on this pen the figure saves the state and redraws itself; otherwise the
  // state is written directly. Either way it is saved before veVatNuoi below.
  if (s.getString(keys::chonchuong) == tenChuong && f)
    f->ChuyenTrangThaiThuHoach();
  else
    s.setString(keys::trangthaivatnuoi(idVatNuoi, tenChuong), vatnuoi::thuhoach);
  if (ChuongVatNuoi* p = pen()) {
    p->HienIconSP();
    // The indicator is shared by the whole pen; another animal still eating turns it on again at
    // its next tick.
    if (p->iconDangAn) p->iconDangAn->setActive(false);
    p->veVatNuoi();
  }
  Tutorial::of(game()).complete(tour::kGrowing);
}

// The payment and the finish are saved together: a close right after still finds it ready.
bool ObVatNuoi::DungVang(Vec2 noticeAt) {
  if (!eating() || time <= 0) return false;
  return countdown().finishWithGold(game().need<Manager>(), time, noticeAt, [this] {
    // Without this the pending tick would still fire, take time to -1 and call ready a second
    // time.
    cancel(tick_);
    ready();
  });
}

void ObVatNuoi::thuHoach() {
  SaveStore& s = game().store();
  // Only the state changes here; VatNuoi::thuHoach puts the product into stock before it calls
  // this.
  s.setString(keys::trangthaivatnuoi(idVatNuoi, tenChuong), vatnuoi::doi);
  Tutorial::of(game()).complete(tour::kCollectAnimal);
}

}  // namespace farmisle
