// Manager's economy front: the currencies, experience and population forward to its piece in
// core/accounts, the level-up to core/level_up; here too the order re-check signal, the
// fly-ins and the celebration effects.
#include <algorithm>
#include <cstdint>

#include "core/feature_hooks.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/vietnamese.h"

namespace farmisle {

namespace {

// Seconds, shared by the fireworks and both sparkles.
constexpr double kEffectLife = 2.0;

}  // namespace

// ---- the economy (core/accounts.cpp) --------------------------------------------------------

void Manager::TangUsd(int32_t i) { accounts_.TangUsd(i); }
void Manager::TangCoin(int32_t i) { accounts_.TangCoin(i); }
void Manager::TangKinhNghiem(int32_t i) { accounts_.TangKinhNghiem(i); }
void Manager::tangDan(int32_t i) { accounts_.tangDan(i); }
void Manager::tangDanMax(int32_t i) { accounts_.tangDanMax(i); }
int32_t Manager::kinhnghiemStep(int level) { return Accounts::kinhnghiemStep(level); }
void Manager::tangcap() { accounts_.tangcap(); }
bool Manager::CheckNgonNgu() const { return isVietnamese(game().device()); }

// ---- houses ----------------------------------------------------------------------------------

void Manager::checkDonHang() {
  // Goes through the group's active members only, so a watcher that is inactive now is not
  // re-checked by this call.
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
  // Goods have no owed record, and an amount with `credit` false was paid before the flight, so
  // owing it here would pay it a second time at the next start. The debt is written before the
  // flight starts, so a landing finds it in the save.
  if (credit && kind != FlyInService::kSanPham) owe(kind, amount);
  game().need<FlyInService>().fly(static_cast<FlyInService::Kind>(kind), pos, amount, icon, credit);
}

void Manager::flyLevelReward(Vec2 pos, int32_t coin, int32_t usd) {
  auto& flyIns = game().need<FlyInService>();
  // Calls the service directly instead of going through `spawnFly`, which would owe the reward
  // again. With 10 gold owed twice, the landing would take off only 10 and the other 10 would be
  // paid at the next start.
  flyIns.fly(FlyInService::kCoin, pos, coin, "", true);
  flyIns.fly(FlyInService::kUsd, pos, usd, "", true);
}

namespace {

// Null means the kind keeps no owed record; `owe` and `payFlown` both skip the save for it.
const char* owedKey(int kind) {
  switch (kind) {
    case FlyInService::kExp:
      return keys::dangbayexp;
    case FlyInService::kUsd:
      return keys::dangbayusd;
    case FlyInService::kCoin:
      return keys::dangbaycoin;
    default:
      return nullptr;
  }
}

}  // namespace

void Manager::owe(int kind, int32_t amount) {
  const char* key = owedKey(kind);
  if (!key || amount <= 0) return;
  SaveStore& s = store();
  // The sum is made in 64 bits and capped: 2147483600 owed plus 100 is stored as 2147483647
  // instead of overflowing.
  s.setInt(key, static_cast<int32_t>(std::min<int64_t>(int64_t{s.getInt(key)} + amount, INT32_MAX)));
}

void Manager::payFlown(int kind, int32_t amount) {
  if (const char* key = owedKey(kind)) {
    SaveStore& s = store();
    // Several flights of one kind share one total. With 50 and 30 in the air the key holds 80;
    // landing the 30 leaves 50, and landing the 50 deletes the key.
    const int64_t left = int64_t{s.getInt(key)} - amount;
    if (left > 0)
      s.setInt(key, static_cast<int32_t>(left));
    else
      s.deleteKey(key);
  }
  // The full amount is credited whatever the record held, so each owed amount must come through
  // here just once.
  switch (kind) {
    case FlyInService::kExp:
      TangKinhNghiem(amount);
      break;
    case FlyInService::kUsd:
      TangUsd(amount);
      break;
    case FlyInService::kCoin:
      TangCoin(amount);
      break;
    default:
      break;
  }
}

// The last run ended (a crash, a kill) with rewards in the air: they land now.
void Manager::payOwedFromLastRun() {
  // Experience goes last because it can gain a level, whose reward is then newly owed. Were gold
  // paid after it, this loop would pay that reward at once and its own fly-in would pay it again.
  for (int kind : {FlyInService::kUsd, FlyInService::kCoin, FlyInService::kExp}) {
    const char* key = owedKey(kind);
    const int32_t owed = store().getInt(key);
    if (owed > 0)
      payFlown(kind, owed);
    else
      store().deleteKey(key);
  }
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
    // The pending settle must be cancelled before `delay` overwrites its handle. With goods at 0 s
    // and 2 s, the icon then settles at 5 s, not at 3 s.
    cancel(iconKhoPulse);
  } else {
    flyIns.warehouseIcon(FlyInService::WarehouseIcon::Play);
    checkiconKho = true;
  }
  delay();
}

}  // namespace farmisle
