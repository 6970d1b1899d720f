// The sales truck's offers as rules: an offer's price, and buying it into the warehouse, which
// the tile's button both asks and does.
#pragma once

#include <cstdint>

#include "core/refusal.h"
#include "inventory/item_ref.h"

namespace farmisle {

class Game;
struct Content;

namespace truck_rules {

struct Offer {
  ItemRef item;
  int32_t sl = 1;
};

// What the truck asks: twice the item's purchase price a unit.
int32_t price(const Content& content, const Offer& offer);
// `khongdutien` short of money, `khoday` when the goods do not fit; else the money goes and the
// goods come in, in one step.
Verdict canBuy(Game& game, const Offer& offer);
Verdict buy(Game& game, const Offer& offer);

}  // namespace truck_rules
}  // namespace farmisle
