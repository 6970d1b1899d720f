// Money, gold, experience, level and population; the order re-check signal; fly-ins and the
// celebration effects. The level-up dialog's rule is Manager's piece in core/level_up.
#include <algorithm>
#include <cassert>
#include <limits>

#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/vietnamese.h"

namespace farmisle {

namespace {

// A sum kept within int32: a counter never wraps around.
int32_t added(int32_t a, int64_t b) {
  int64_t v = a + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void write(Node* label, const std::string& text) {
  if (label) label->labelRef().text = text;
}

constexpr double kEffectLife = 2.0;

}  // namespace

// ---- currencies and population ---------------------------------------------------------------

void Manager::TangUsd(int32_t i) {
  SaveStore& s = store();
  int32_t usd = s.getInt(keys::usd);
  assert((i >= 0 || usd + static_cast<int64_t>(i) >= 0) && "a spender must check the money first");
  usd = added(usd, i);
  s.setInt(keys::usd, usd);
  write(txtMoney, std::to_string(usd));
}

void Manager::TangCoin(int32_t i) {
  SaveStore& s = store();
  int32_t coin = s.getInt(keys::coin);
  assert((i >= 0 || coin + static_cast<int64_t>(i) >= 0) && "a spender must check the gold first");
  coin = added(coin, i);
  s.setInt(keys::coin, coin);
  write(txtCoin, std::to_string(coin));
}

void Manager::tangDan(int32_t i) {
  SaveStore& s = store();
  s.setInt(keys::sodan, added(s.getInt(keys::sodan), i));
  write(txtPeople, std::to_string(s.getInt(keys::sodan)) + "/" + std::to_string(s.getInt(keys::sodanmax)));
}

void Manager::tangDanMax(int32_t i) {
  SaveStore& s = store();
  s.setInt(keys::sodanmax, added(s.getInt(keys::sodanmax), i));
  write(txtPeople, std::to_string(s.getInt(keys::sodan)) + "/" + std::to_string(s.getInt(keys::sodanmax)));
}

bool Manager::CheckNgonNgu() const { return isVietnamese(game().device()); }

// ---- experience and level --------------------------------------------------------------------

int32_t Manager::kinhnghiemStep(int level) {
  if (level <= 8) return 1;
  if (level <= 13) return 3;
  if (level <= 18) return 5;
  if (level <= 25) return 7;
  return 10;
}

void Manager::TangKinhNghiem(int32_t i) {
  SaveStore& s = store();
  int32_t exp = added(s.getInt(keys::kinhnghiem), i);
  int32_t max = s.getInt(keys::kinhnghiemmax);
  s.setInt(keys::kinhnghiem, exp);
  if (exp >= max) {
    // Saturating, as money and gold: an edited save at the ends of the range never wraps.
    int32_t level = added(s.getInt(keys::level), 1);
    s.setInt(keys::level, level);
    s.setInt(keys::kinhnghiem, added(exp, -static_cast<int64_t>(max)));
    s.setInt(keys::kinhnghiemmax, added(max, kinhnghiemStep(level)));
    write(txtLevel, std::to_string(level));
    hienDialogLenLevel();

    levelUp_.openBuildings(level);
  }
  int32_t now = s.getInt(keys::kinhnghiem), need = s.getInt(keys::kinhnghiemmax);
  write(txtExp, std::to_string(now) + "/" + std::to_string(need));
  if (imgFill) imgFill->spriteRef().fill = need > 0 ? static_cast<float>(now) / static_cast<float>(need) : 0;
}

void Manager::tangcap() {
  SaveStore& s = store();
  TangKinhNghiem(added(s.getInt(keys::kinhnghiemmax), -static_cast<int64_t>(s.getInt(keys::kinhnghiem))));
  TangCoin(100);
  TangUsd(10000);
}

// ---- houses ----------------------------------------------------------------------------------

void Manager::checkDonHang() {
  for (OrderWatcher* w : game().group<OrderWatcher>(Game::Members::Active)) w->check();
}

// ---- the level-up (core/level_up.cpp) ------------------------------------------------------

void Manager::hienDialogLenLevel() { levelUp_.reached(); }
void Manager::DongLenlv() { levelUp_.close(); }
void Manager::ClickNhanVatThongBao() { levelUp_.guideTapped(); }

// ---- effects ---------------------------------------------------------------------------------

void Manager::BanPhaoHoa(Vec2 pos) {
  Scene& scene = game().scene();
  Node* n = scene.spawn(phaoHoa, scene.world(), "phaoHoa");
  n->setWorldPosition(pos);
  scene.destroyAfter(n, kEffectLife);
}

void Manager::hieuungThuHoachCanvas(Vec2 pos) {
  // Over the dialog it is collected from.
  game().need<FlyInService>().sparkle(hieuUng2, "hieuUng2", 190, pos, kEffectLife);
}

void Manager::hieuUngtrencanvas(Vec2 pos) {
  game().need<FlyInService>().sparkle(HieuUng, "HieuUng", 200, pos, kEffectLife);
}

// ---- fly-ins ---------------------------------------------------------------------------------

void Manager::spawnFly(int kind, Vec2 pos, int32_t amount, const std::string& icon, bool credit) {
  game().need<FlyInService>().fly(static_cast<FlyInService::Kind>(kind), pos, amount, icon, credit);
}

void Manager::iconFlyExp(Vec2 pos, int32_t i) { spawnFly(FlyInService::kExp, pos, i, ""); }
void Manager::iconFlyUsd(Vec2 pos, int32_t i, bool credit) { spawnFly(FlyInService::kUsd, pos, i, "", credit); }
void Manager::iconFlyCoin(Vec2 pos, int32_t i, bool credit) { spawnFly(FlyInService::kCoin, pos, i, "", credit); }
void Manager::iconFlySanPham(Vec2 pos, int32_t i, const std::string& icon) {
  spawnFly(FlyInService::kSanPham, pos, i, icon);
}

void Manager::payRewardsInFlight() {
  game().need<FlyInService>().landAll();  // experience may level up: that level is paid below
  levelUp_.payOpen();
}

void Manager::iconkho() {
  auto& flyIns = game().need<FlyInService>();
  if (checkiconKho) {
    flyIns.warehouseIcon(FlyInService::WarehouseIcon::KeepMoving);
    cancel(iconKhoPulse);
  } else {
    flyIns.warehouseIcon(FlyInService::WarehouseIcon::Play);
    checkiconKho = true;
  }
  delay();
}

}  // namespace farmisle
