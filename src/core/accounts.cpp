/*
 * Changes the player's counters in the save and announces each change. Every method reads the
 * counter it changes, adds to it through `added`, writes the result and only then emits the key,
 * so a listener that reads the save sees the new value. `spend` checks the balance and pays
 * through `TangUsd` or `TangCoin`. A gained level is fully written before `levelUp_` is called.
 */
#include "core/accounts.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "core/keys.h"
#include "core/level_up.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

namespace {

// A sum kept within int32: a counter never wraps around.
int32_t added(int32_t a, int64_t b) {
  // The sum is made in 64 bits and then cut to the range: 2147483647 plus 1 stays 2147483647.
  int64_t v = a + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- currencies and population ---------------------------------------------------------------

void Accounts::TangUsd(int32_t i) {
  SaveStore& s = m_.game().store();
  int32_t usd = s.getInt(keys::usd);
  assert((i >= 0 || usd + static_cast<int64_t>(i) >= 0) && "a spender must check the money first");
  usd = added(usd, i);
  s.setInt(keys::usd, usd);
  changed.emit(keys::usd);
}

void Accounts::TangCoin(int32_t i) {
  SaveStore& s = m_.game().store();
  int32_t coin = s.getInt(keys::coin);
  assert((i >= 0 || coin + static_cast<int64_t>(i) >= 0) && "a spender must check the gold first");
  coin = added(coin, i);
  s.setInt(keys::coin, coin);
  changed.emit(keys::coin);
}

std::optional<LoaiKey> Accounts::spend(Currency currency, int32_t amount) {
  const bool usd = currency == Currency::Usd;
  // A negative amount is refused as well, since paying it would add money.
  if (amount < 0 || m_.game().store().getInt(usd ? keys::usd : keys::coin) < amount)
    return usd ? LoaiKey::khongdutien : LoaiKey::khongduvang;
  if (usd)
    TangUsd(-amount);
  else
    TangCoin(-amount);
  return std::nullopt;
}

void Accounts::tangDan(int32_t i) {
  SaveStore& s = m_.game().store();
  s.setInt(keys::sodan, added(s.getInt(keys::sodan), i));
  changed.emit(keys::sodan);
}

void Accounts::tangDanMax(int32_t i) {
  SaveStore& s = m_.game().store();
  s.setInt(keys::sodanmax, added(s.getInt(keys::sodanmax), i));
  changed.emit(keys::sodanmax);
}

// ---- experience and level --------------------------------------------------------------------

int32_t Accounts::kinhnghiemStep(int level) {
  if (level <= 8) return 1;
  if (level <= 13) return 3;
  if (level <= 18) return 5;
  if (level <= 25) return 7;
  return 10;
}

void Accounts::TangKinhNghiem(int32_t i) {
  SaveStore& s = m_.game().store();
  int32_t exp = added(s.getInt(keys::kinhnghiem), i);
  int32_t max = s.getInt(keys::kinhnghiemmax);
  s.setInt(keys::kinhnghiem, exp);
  if (exp >= max) {
    // Saturating, as money and gold: an edited save at the ends of the range never wraps.
    int32_t level = added(s.getInt(keys::level), 1);
    s.setInt(keys::level, level);
    // The surplus is kept and the need grows. At level 8 with 12 of 10, the player gets level 9,
    // experience 2 and a need of 10 + 3 = 13.
    s.setInt(keys::kinhnghiem, added(exp, -static_cast<int64_t>(max)));
    s.setInt(keys::kinhnghiemmax, added(max, kinhnghiemStep(level)));
    changed.emit(keys::level);
    levelUp_.reached();
    levelUp_.openBuildings(level);
  }
  changed.emit(keys::kinhnghiem);
}

void Accounts::tangcap() {
  SaveStore& s = m_.game().store();
  // Adds exactly what is missing: with 4 of 10 it adds 6, which leaves no surplus.
  TangKinhNghiem(added(s.getInt(keys::kinhnghiemmax), -static_cast<int64_t>(s.getInt(keys::kinhnghiem))));
  TangCoin(100);
  TangUsd(10000);
}

}  // namespace farmisle
