/*
 * Prices a truck offer and buys it into the warehouse; buy runs canBuy itself, so a caller need
 * not ask first.
 */
#include "trade/truck_rules.h"

#include "core/game_rules.h"
#include "core/keys.h"
#include "core/manager.h"
#include "inventory/stock.h"
#include "platform/game.h"

namespace farmisle::truck_rules {

int32_t price(const Content& content, const Offer& offer) {
  // Three units with a purchase price of 40 cost 2 * 3 * 40 = 240.
  return rules::kTruckPriceFactor * offer.sl * itemInfo(content, offer.item).giamua;
}

Verdict canBuy(Game& game, const Offer& offer) {
  // Money is tested before room, so a player short of both is told about the money.
  if (game.store().getInt(keys::usd) < price(content(game), offer)) return refuse(LoaiKey::khongdutien);
  if (!Stock(game).fits(offer.sl)) return refuse(LoaiKey::khoday);
  return std::nullopt;
}

Verdict buy(Game& game, const Offer& offer) {
  if (auto refused = canBuy(game, offer)) return refused;
  Stock(game).putIn(offer.item, offer.sl);
  return paid(game.need<Manager>().accounts().spend(Currency::Usd, price(content(game), offer)));
}

}  // namespace farmisle::truck_rules
