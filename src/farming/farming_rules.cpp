/*
 * Decides whether a crop's seed can be bought and takes its price, with an empty verdict meaning
 * yes.
 */
#include "farming/farming_rules.h"

#include "core/content/content.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle::farming_rules {

namespace {

const DataNongSan::NongSan* crop(Game& game, int idcay) {
  const Content& c = content(game);
  if (idcay < 0 || static_cast<size_t>(idcay) >= c.ns.data.size()) return nullptr;
  return &c.ns.data[static_cast<size_t>(idcay)];
}

}  // namespace

Verdict canPlant(Game& game, int idcay) {
  const auto* rec = crop(game, idcay);
  if (!rec) return refuseSilently();
  // A balance equal to the price is enough: 5 against a giamua of 5 passes.
  if (game.store().getInt(keys::usd) < rec->giamua) return refuse(LoaiKey::khongdutien);
  return std::nullopt;
}

Verdict plant(Game& game, int idcay) {
  if (auto refused = canPlant(game, idcay)) return refused;
  // canPlant has already refused an unknown idcay, so crop cannot return null here.
  return paid(game.need<Manager>().accounts().spend(Currency::Usd, crop(game, idcay)->giamua));
}

}  // namespace farmisle::farming_rules
