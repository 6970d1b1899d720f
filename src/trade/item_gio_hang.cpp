/*
 * Runs one stall slot as a state machine kept in the save: chuacohang becomes dangban through Ban,
 * daban when the countdown ends, and chuacohang again when click pays out. Goods dragged over an
 * empty slot are only previewed; Ban makes the sale real. hienTrangThai has to run when the dialog
 * opens, since it redraws the slot from its keys and restarts the ticking that dungTick stopped.
 */
#include "trade/item_gio_hang.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "inventory/item_ref.h"
#include "platform/game.h"
#include "trade/dialog_ban_hang.h"
#include "trade/item_hang_hoa.h"
#include "trade/market_rules.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

const std::string& ItemGioHang::slotName() const { return node().name(); }

std::string ItemGioHang::trangThai() const { return game().store().getString(keys::trangthaigiohang(idgiohang)); }

// ---- the looks -----------------------------------------------------------------------------

void ItemGioHang::showGoods(const std::string& loai, int id, int sl, int gia) {
  if (trong) trong->setActive(false);
  if (daban) daban->setActive(false);
  if (!hang) return;
  hang->setActive(true);
  // A kind that loaiOf does not know leaves the previous icon in place.
  if (auto l = market::loaiOf(loai))
    if (Node* icon = hang->childNamed("icon"))
      ui::setPicture(*icon, itemInfo(*game().the<const Content>(), {*l, id}).icon);
  // Zero blanks a part: the drag preview passes 0 for both numbers and so shows no quantity, price
  // or clock.
  if (Node* t = hang->childNamed("txtSL")) ui::setText(*t, sl > 0 ? "x" + std::to_string(sl) : "");
  if (Node* t = hang->childNamed("txtGia")) ui::setText(*t, gia > 0 ? std::to_string(gia) : "");
  if (Node* t = hang->childNamed("txtTime")) t->setActive(sl > 0);
}

void ItemGioHang::showSold() {
  if (hang) hang->setActive(false);
  if (trong) trong->setActive(false);
  if (daban) daban->setActive(true);
  if (Node* t = daban ? daban->childNamed("txtTien") : nullptr)
    ui::setText(*t, std::to_string(game().store().getInt(keys::giagiohang(idgiohang))));
}

void ItemGioHang::showEmpty() {
  if (hang) hang->setActive(false);
  if (daban) daban->setActive(false);
  // A locked slot gets no empty marker.
  if (trong) trong->setActive(checkmokhoa);
}

void ItemGioHang::hienTrangThai() {
  SaveStore& s = game().store();
  std::string st = trangThai();
  // A tick left pending would still fire on a slot that turns out below to be sold or empty.
  cancel(tick_);
  tick_ = {};
  if (st == market::dangban) {
    // With 50 seconds saved and 20 gone by, 30 are left and the ticking resumes. With 60 gone the
    // sale is over: it is saved as sold here and drawn by the branch below.
    if (const int left = countdown().secondsLeft(game()); left > 0) {
      showGoods(s.getString(keys::loaihang(idgiohang)), s.getInt(keys::idvpgiohang(idgiohang)),
                s.getInt(keys::slvpgiohang(idgiohang)), s.getInt(keys::giagiohang(idgiohang)));
      time = left;
      TinhTimeBan();
      return;
    }
    time = 0;
    s.setString(keys::trangthaigiohang(idgiohang), market::daban);
    st = market::daban;
  }
  if (st == market::daban)
    showSold();
  else
    showEmpty();
}

void ItemGioHang::dungTick() {
  cancel(tick_);
  tick_ = {};
}

// ---- the drop ------------------------------------------------------------------------------

void ItemGioHang::onTriggerEnter(Node& other) {
  auto* keo = other.get<ItemHangHoaKeo>();
  if (!keo || !checkmokhoa || trangThai() != market::chuacohang) return;
  // Goods that come back before the delayed clear has run would otherwise lose their flag while
  // over the slot.
  cancel(clear_);
  idVp = keo->id;
  loaiKeo = market::loaihang(keo->loai);
  game().store().setString(keys::loaihang(idgiohang), loaiKeo);
  showGoods(loaiKeo, idVp, 0, 0);
  checkDangKeo = true;
}

void ItemGioHang::onTriggerExit(Node& other) {
  if (!other.get<ItemHangHoaKeo>() || !checkmokhoa || trangThai() != market::chuacohang) return;
  showEmpty();
  // Cleared a moment later: a release in this frame still counts as a drop.
  cancel(clear_);
  clear_ = after(0.01, [this] { checkDangKeo = false; });
}

// ---- selling -------------------------------------------------------------------------------

void ItemGioHang::Ban(int sl, int gia, const std::string& loai, int id) {
  game().need<BtnSetting>().click();
  SaveStore& s = game().store();
  idVp = id;
  // The whole sale is saved before its clock starts, so hienTrangThai can rebuild it from the keys
  // alone.
  s.setString(keys::trangthaigiohang(idgiohang), market::dangban);
  s.setString(keys::loaihang(idgiohang), loai);
  s.setInt(keys::idvpgiohang(idgiohang), id);
  s.setInt(keys::giagiohang(idgiohang), gia);
  s.setInt(keys::slvpgiohang(idgiohang), sl);
  showGoods(loai, id, sl, gia);
  time = market::kSaleSeconds;
  TinhTimeBan();
}

SavedCountdown ItemGioHang::countdown() const { return {keys::time(slotName()), keys::timethuc(slotName())}; }

// One link of the countdown: saves the seconds left, shows them and arms the next second. From 3
// it saves 3, 2 and 1; at 0 the task calls sold() instead, which writes the 0 itself.
void ItemGioHang::TinhTimeBan() {
  countdown().save(game(), time);
  if (Node* t = hang ? hang->childNamed("txtTime") : nullptr) ui::setText(*t, SavedCountdown::text(time));
  cancel(tick_);
  tick_ = after(1.0, [this] {
    // Emptied first, so ticking() is false once the sale ends and no further tick is armed.
    tick_ = {};
    --time;
    if (time <= 0) {
      sold();
      return;
    }
    TinhTimeBan();
  });
}

void ItemGioHang::sold() {
  SaveStore& s = game().store();
  time = 0;
  s.setInt(keys::time(slotName()), 0);
  s.setString(keys::trangthaigiohang(idgiohang), market::daban);
  showSold();
}

// ---- the slot's button ---------------------------------------------------------------------

void ItemGioHang::click() {
  SaveStore& s = game().store();
  if (!checkmokhoa) {
    // A verdict with a value is a refusal, and the slot then stays locked.
    if (market::buySlot(game(), idgiohang)) return;
    game().need<DialogBanHang>().checkSoLuongGioHang();
    showEmpty();
    game().need<BtnSetting>().click2();
    return;
  }
  if (trangThai() != market::daban) return;
  // The state leaves daban before the money is added, so another tap stops at the check above and
  // the sale pays once. The price key is not cleared, so it can still be read below.
  s.setString(keys::trangthaigiohang(idgiohang), market::chuacohang);
  showEmpty();
  game().need<Manager>().TangUsd(s.getInt(keys::giagiohang(idgiohang)));
  game().need<BtnSetting>().hoanthanhdonhang();
}

}  // namespace farmisle
