/*
 * Settles the price of a garage job in goods or gold, each as a pair: a check that only asks, and
 * a call that takes the payment. An empty verdict means yes.
 */
#include "trade/garage_rules.h"

#include "core/keys.h"
#include "core/manager.h"
#include "inventory/stock.h"
#include "platform/game.h"

namespace farmisle::garage_rules {

Verdict canDeliver(Game& game, int idNlieu, int32_t n) {
  if (!Stock(game).has({LoaiKho::sanpham, idNlieu}, n)) return refuse(LoaiKey::thieuNlieu);
  return std::nullopt;
}

Verdict deliver(Game& game, int idNlieu, int32_t n) {
  if (!Stock(game).takeOut({LoaiKho::sanpham, idNlieu}, n)) return refuse(LoaiKey::thieuNlieu);
  return std::nullopt;
}

// Exactly kVangGiao is enough: 5 gold passes, 4 is refused.
Verdict canPayGold(const SaveStore& s) {
  if (s.getInt(keys::coin) < kVangGiao) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

Verdict payGold(Game& game) { return paid(game.need<Manager>().accounts().spend(Currency::Coin, kVangGiao)); }

}  // namespace farmisle::garage_rules
