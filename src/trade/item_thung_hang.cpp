/*
 * Runs one crate of the port dialog together with the boat of the same id. The saved state under
 * trangthai(id) decides what is shown and allowed: no key means the boat is not bought yet,
 * chuacohang takes a dropped good, dangmua waits for the boat, and danhanhang lets a click
 * collect. A drop is paid for before the boat is sent, and the boat's saved good is forgotten only
 * once the warehouse has taken it.
 */
#include "trade/item_thung_hang.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "inventory/item_ref.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "trade/dialog_cang_bien.h"
#include "trade/item_sp_thuyen.h"
#include "trade/seaport_rules.h"
#include "trade/thuyen.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr float kGoodsScale = 0.6f;

// Null for an id outside the catalogue, so callers must test the result.
const DataVPThuyen::VPThuyen* good(const Game& g, int id) {
  const Content& c = *g.the<const Content>();
  if (id < 0 || static_cast<size_t>(id) >= c.thuyen.data.size()) return nullptr;
  return &c.thuyen.data[static_cast<size_t>(id)];
}

// May be null; each use in the crate's methods tests it.
Thuyen* boatOf(Game& g, int id) { return g.need<DialogCangBien>().boat(id); }

}  // namespace

std::string ItemThungHang::trangThai() const { return game().store().getString(keys::trangthai(id)); }

void ItemThungHang::showGoods(bool on, bool closed) {
  if (imgthung) ui::setPicture(*imgthung, closed ? thungDong : thungMo);
  if (!imgIcon) return;
  if (on)
    if (const auto* g = good(game(), idVp)) ui::setPicture(*imgIcon, g->iconOpen);
  // The icon is hidden by scaling it to zero, not by deactivating it.
  imgIcon->localScale = on ? Vec2{kGoodsScale, kGoodsScale} : Vec2{0, 0};
}

void ItemThungHang::hienTrangThai() {
  SaveStore& s = game().store();
  if (Thuyen* b = boatOf(game(), id))
    if (s.hasKey(keys::idvpBoat(b->node().name()))) idVp = s.getInt(keys::idvpBoat(b->node().name()));
  std::string st = trangThai();
  checkDangKeo = false;
  if (daVe) daVe->setActive(st == seaport::danhanhang);
  if (st == seaport::danhanhang || st == seaport::dangmua) {
    showGoods(true, true);
    if (dangdi) dangdi->setActive(st == seaport::dangmua);
    if (st == seaport::dangmua)
      if (Thuyen* b = boatOf(game(), id)) hientime(b->time);
  } else {
    showGoods(false, false);
    if (dangdi) dangdi->setActive(false);
  }
}

// ---- the drop ------------------------------------------------------------------------------

void ItemThungHang::onTriggerEnter(Node& other) {
  auto* keo = other.get<VpThuyenKeo>();
  if (!keo || trangThai() != seaport::chuacohang) return;
  // Without this, a clear still pending from leaving the crate would wipe the flag set on the next
  // line.
  cancel(clear_);
  checkDangKeo = true;
  idVp = keo->id;
  showGoods(true, false);
}

void ItemThungHang::onTriggerExit(Node& other) {
  if (!other.get<VpThuyenKeo>() || trangThai() != seaport::chuacohang) return;
  if (imgIcon) imgIcon->localScale = {0, 0};
  // Cleared a moment later: a release in this frame still counts as a drop.
  cancel(clear_);
  clear_ = after(0.01, [this] { checkDangKeo = false; });
}

void ItemThungHang::nhanHang(int idGood) {
  // Only the crate under the dragged picture has checkDangKeo set, so a release elsewhere buys
  // nothing here.
  if (!checkDangKeo || trangThai() != seaport::chuacohang) return;
  const auto* g = good(game(), idGood);
  if (!g) return;
  // Payment comes first: a refusal returns before the crate closes or the boat leaves.
  if (auto refused = seaport::buyGoods(game(), id, g->giamua)) return showRefusal(game(), *refused);
  checkDangKeo = false;
  idVp = idGood;
  showGoods(true, true);
  if (dangdi) dangdi->setActive(true);
  if (Thuyen* b = boatOf(game(), id)) b->DiMuaHang(idGood);
}

// ---- the boat's news -----------------------------------------------------------------------

void ItemThungHang::hientime(int time) {
  if (txtTime) ui::setText(*txtTime, SavedCountdown::text(time));
}

// Only swaps the two badges; the saved state is not written here.
void ItemThungHang::hangVe() {
  if (dangdi) dangdi->setActive(false);
  if (daVe) daVe->setActive(true);
}

void ItemThungHang::dungVang() {
  // Gold can hurry the boat only while it is out buying.
  if (trangThai() != seaport::dangmua) return;
  if (Thuyen* b = boatOf(game(), id)) b->dungVang();
  game().need<BtnSetting>().click2();
}

// ---- the button ----------------------------------------------------------------------------

void ItemThungHang::Click() {
  SaveStore& s = game().store();
  // A missing key, not a state value, marks a boat still for sale. An empty verdict from buyBoat
  // means it was bought, and the crate and boat are then redrawn.
  if (!s.hasKey(keys::trangthai(id))) {
    if (!seaport::buyBoat(game(), id)) {
      game().need<DialogCangBien>().CheckSLThuyen();
      if (Thuyen* b = boatOf(game(), id)) b->hienThuyen();
      hienTrangThai();
    }
  } else if (trangThai() == seaport::danhanhang) {
    bool ok = ThuHoach();
    game().need<Manager>().hieuungThuHoachCanvas(game().camera().screenToWorld(node().worldPosition()));
    // With a full warehouse the key must stay, because hienTrangThai reads the waiting good from
    // it when the dialog is shown again.
    if (ok)
      if (Thuyen* b = boatOf(game(), id)) s.deleteKey(keys::idvpBoat(b->node().name()));
  }
  game().need<BtnSetting>().click();
}

bool ItemThungHang::ThuHoach() {
  Stock stock(game());
  // Storing comes before any change of state, so a refusal leaves the crate at danhanhang and a
  // later click can try again.
  if (!stock.putIn({LoaiKho::vpthuyen, idVp}, 1)) return false;  // full: the goods wait on the crate
  game().store().setString(keys::trangthai(id), seaport::chuacohang);
  showGoods(false, false);
  if (daVe) daVe->setActive(false);
  if (Thuyen* b = boatOf(game(), id); b && b->bubble) b->bubble->setActive(false);
  return true;
}

}  // namespace farmisle
