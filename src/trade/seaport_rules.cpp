/*
 * Sells the boats in order and sends them out for goods, with all state in the save store. A boat
 * is owned once its `trangthai` key exists, `slthuyen` counts those owned and `vangcanmothuyen`
 * holds the next price; a purchase has to move all three together.
 */
#include "trade/seaport_rules.h"

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/store/save_store.h"

namespace farmisle::seaport {

// With 3 boats owned this is 10 + 2 * 10 = 30.
int boatPrice(int owned) { return kFirstBoatPrice + (owned - 1) * kBoatPriceStep; }

// Boats are numbered from 0, so the count owned is also the next index: with 0 and 1 owned, boat 2
// is for sale.
bool boatForSale(const SaveStore& s, int k) { return k == s.getInt(keys::slthuyen); }

Verdict canBuyBoat(const SaveStore& s, int k) {
  if (s.hasKey(keys::trangthai(k)) || !boatForSale(s, k) || s.getInt(keys::coin) < s.getInt(keys::vangcanmothuyen))
    return refuseSilently();
  return std::nullopt;
}

Verdict buyBoat(Game& game, int k) {
  SaveStore& s = game.store();
  if (auto refused = canBuyBoat(s, k)) return refused;
  const int32_t price = s.getInt(keys::vangcanmothuyen);
  // Paying comes first, so a refused payment returns before any key has changed.
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Coin, price))) return refused;
  s.setString(keys::trangthai(k), chuacohang);
  s.setInt(keys::vangcanmothuyen, price + kBoatPriceStep);
  s.setInt(keys::slthuyen, s.getInt(keys::slthuyen) + 1);
  return std::nullopt;
}

Verdict canBuyGoods(const SaveStore& s, int32_t giamua) {
  if (s.getInt(keys::usd) < giamua) return refuse(LoaiKey::khongdutien);
  return std::nullopt;
}

Verdict buyGoods(Game& game, int k, int32_t giamua) {
  if (auto refused = canBuyGoods(game.store(), giamua)) return refused;
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Usd, giamua))) return refused;
  game.store().setString(keys::trangthai(k), dangmua);
  return std::nullopt;
}

void seed(SaveStore& s) {
  // An existing boat count marks a seeded port, so a later call keeps the player's progress.
  if (s.hasKey(keys::slthuyen)) return;
  s.setInt(keys::slthuyen, 1);
  s.setString(keys::trangthai(0), chuacohang);
  s.setInt(keys::vangcanmothuyen, kFirstBoatPrice);
}

}  // namespace farmisle::seaport
