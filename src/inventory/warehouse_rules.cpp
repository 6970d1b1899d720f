/*
 * Upgrades the capacity and sells goods, taking the payment before granting anything. Materials
 * and sold goods leave through Stock and gold through the accounts; a refusal returns before
 * capacity or money changes. The two "can" functions only ask, and the upgrades check again
 * themselves.
 */
#include "inventory/warehouse_rules.h"

#include <vector>

#include "core/keys.h"
#include "core/manager.h"
#include "inventory/stock.h"
#include "platform/game.h"

namespace farmisle::warehouse_rules {

// The price grows with the warehouse: 2 of each material at capacity 100, 3 at 150. Division
// rounds down.
int32_t upgradeNeed(const SaveStore& store) { return store.getInt(keys::slkhomax) / kThemSucChua; }

namespace {

std::vector<Stock::Line> materials(const SaveStore& s) {
  std::vector<Stock::Line> lines;
  for (int tool : kMaterials) lines.push_back({{LoaiKho::vpoto, tool}, upgradeNeed(s)});
  return lines;
}

}  // namespace

Verdict canUpgradeWithMaterials(Game& game) {
  if (!Stock(game).has(materials(game.store()))) return refuse(LoaiKey::thieuNlieu);
  return std::nullopt;
}

Verdict upgradeWithMaterials(Game& game) {
  SaveStore& s = game.store();
  // The need is read before the capacity rises: at 100 this takes 2 of each, and only then does
  // the capacity become 150.
  if (!Stock(game).takeOut(materials(s))) return refuse(LoaiKey::thieuNlieu);
  s.setInt(keys::slkhomax, s.getInt(keys::slkhomax) + kThemSucChua);
  return std::nullopt;
}

Verdict canUpgradeWithGold(const SaveStore& store) {
  if (store.getInt(keys::coin) < kVangNangCap) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

Verdict upgradeWithGold(Game& game) {
  SaveStore& s = game.store();
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Coin, kVangNangCap))) return refused;
  s.setInt(keys::slkhomax, s.getInt(keys::slkhomax) + kThemSucChua);
  return std::nullopt;
}

bool sell(Game& game, ItemRef item, int32_t n) {
  // Stock accepts a zero amount, so an empty sale has to be stopped here.
  if (n <= 0) return false;
  const int32_t money = n * itemInfo(content(game), item).giaban;
  if (!Stock(game).takeOut(item, n)) return false;
  game.need<Manager>().TangUsd(money);
  return true;
}

}  // namespace farmisle::warehouse_rules
