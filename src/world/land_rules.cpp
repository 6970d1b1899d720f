/*
 * Prices the next land parcel from saved counters and settles its purchase. The checks and the
 * gold price all walk the one table that needs() returns. Both ways of buying check first, then
 * take the payment, and raise the saved needs last, so a refused purchase leaves the price as it
 * was.
 */
#include "world/land_rules.h"

#include <string>

#include "core/feature_hooks.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle::land_rules {

namespace {

void raiseNeeds(Game& game) {
  SaveStore& s = game.store();
  for (const char* k : {keys::slxengmodat, keys::slbocaomodat, keys::slxedaymodat})
    s.setInt(k, s.getInt(k) + game.random().range(0, 2));
}

}  // namespace

std::array<Need, 4> needs() {
  // Need holds bare pointers, so the built key strings are static to outlive the call.
  static const std::string xeng = keys::slvpoto(kXeng), boCao = keys::slvpoto(kBoCao), xeDay = keys::slvpoto(kXeDay);
  return {{{keys::usd, keys::sltienmodat},
           {xeng.c_str(), keys::slxengmodat},
           {boCao.c_str(), keys::slbocaomodat},
           {xeDay.c_str(), keys::slxedaymodat}}};
}

bool met(const SaveStore& s, const Need& n) { return s.getInt(n.haveKey) >= s.getInt(n.needKey); }

int32_t goldPrice(const SaveStore& s) {
  int32_t gold = 0;
  bool money = true;
  // Money must stay the first entry, since the flag drops after one pass. Money short by 500 and
  // two shovels short cost 1 + 2 * 2 = 5.
  for (const Need& n : needs()) {
    if (!met(s, n)) gold += money ? 1 : 2 * (s.getInt(n.needKey) - s.getInt(n.haveKey));
    money = false;
  }
  return gold;
}

Verdict canBuy(const SaveStore& s) {
  for (const Need& n : needs())
    if (!met(s, n)) return refuseSilently();
  return std::nullopt;
}

Verdict buy(Game& game) {
  SaveStore& s = game.store();
  if (auto refused = canBuy(s)) return refused;
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Usd, s.getInt(keys::sltienmodat))))
    return refused;
  // The amounts are read before raiseNeeds changes them, so the player pays what canBuy checked.
  game.need<WarehouseTools>().takeOutTools({{kXeng, s.getInt(keys::slxengmodat)},
                                            {kBoCao, s.getInt(keys::slbocaomodat)},
                                            {kXeDay, s.getInt(keys::slxedaymodat)}});
  raiseNeeds(game);
  s.setInt(keys::sltienmodat, s.getInt(keys::sltienmodat) + kTangGia);
  return std::nullopt;
}

Verdict canBuyWithGold(const SaveStore& s) {
  const int32_t gold = goldPrice(s);
  if (gold <= 0) return refuseSilently();
  if (s.getInt(keys::coin) < gold) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

// Takes gold alone: money and tools already held are kept, and sltienmodat does not rise.
Verdict buyWithGold(Game& game) {
  SaveStore& s = game.store();
  if (goldPrice(s) <= 0) return refuseSilently();
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Coin, goldPrice(s)))) return refused;
  raiseNeeds(game);
  return std::nullopt;
}

}  // namespace farmisle::land_rules
