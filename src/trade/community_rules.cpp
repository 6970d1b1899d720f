/*
 * Decides and carries out the two ways to unlock a community house, by tools or by gold. Both
 * start from the tool list saved for the house. unlock() and unlockWithGold() repeat their own
 * check first, so a caller need not have asked beforehand.
 */
#include "trade/community_rules.h"

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle::community_rules {

std::vector<Stock::Line> tools(const SaveStore& s, const std::string& house) {
  std::vector<Stock::Line> lines;
  for (int j = 0; j < s.getInt(keys::slvpmonhacongdong(house)); ++j)
    lines.push_back({{LoaiKho::vpoto, s.getInt(keys::idmonhacongdong(j, house))}, 1});
  return lines;
}

// Three tools with stock counts 0, 2 and 0 cost 5 + 0 + 5 = 10 gold.
int32_t goldPrice(Game& game, const std::string& house) {
  Stock stock(game);
  int32_t gold = 0;
  for (const Stock::Line& l : tools(game.store(), house))
    if (stock.count(l.item) <= 0) gold += kVangMoiVp;
  return gold;
}

Verdict canUnlock(Game& game, const std::string& house) {
  if (goldPrice(game, house) != 0 || !Stock(game).has(tools(game.store(), house))) return refuse(LoaiKey::thieuNlieu);
  return std::nullopt;
}

Verdict unlock(Game& game, const std::string& house) {
  if (auto refused = canUnlock(game, house)) return refused;
  // The result is tested again here so that success is reported only when the tools really left
  // storage.
  if (!Stock(game).takeOut(tools(game.store(), house))) return refuse(LoaiKey::thieuNlieu);
  return std::nullopt;
}

Verdict canUnlockWithGold(Game& game, const std::string& house) {
  const int32_t gold = goldPrice(game, house);
  if (gold <= 0) return refuseSilently();
  if (game.store().getInt(keys::coin) < gold) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

Verdict unlockWithGold(Game& game, const std::string& house) {
  if (auto refused = canUnlockWithGold(game, house)) return refused;
  return paid(game.need<Manager>().accounts().spend(Currency::Coin, goldPrice(game, house)));
}

}  // namespace farmisle::community_rules
