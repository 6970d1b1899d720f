#include "inventory/warehouse_rules.h"

#include <vector>

#include "core/keys.h"
#include "core/manager.h"
#include "inventory/stock.h"
#include "platform/game.h"

namespace farmisle::warehouse_rules {

int32_t upgradeNeed(const SaveStore& store) { return store.getInt(keys::slkhomax) / kThemSucChua; }

std::optional<LoaiKey> upgradeWithMaterials(Game& game) {
  SaveStore& s = game.store();
  const int32_t need = upgradeNeed(s);
  std::vector<Stock::Line> lines;
  for (int tool : kMaterials) lines.push_back({{LoaiKho::vpoto, tool}, need});
  if (!Stock(game).takeOut(lines)) return LoaiKey::thieuNlieu;
  s.setInt(keys::slkhomax, s.getInt(keys::slkhomax) + kThemSucChua);
  return std::nullopt;
}

std::optional<LoaiKey> upgradeWithGold(Game& game) {
  SaveStore& s = game.store();
  if (auto refused = game.need<Manager>().accounts().spend(Currency::Coin, kVangNangCap)) return refused;
  s.setInt(keys::slkhomax, s.getInt(keys::slkhomax) + kThemSucChua);
  return std::nullopt;
}

bool sell(Game& game, ItemRef item, int32_t n) {
  if (n <= 0) return false;
  const int32_t money = n * itemInfo(content(game), item).giaban;
  if (!Stock(game).takeOut(item, n)) return false;
  game.need<Manager>().TangUsd(money);
  return true;
}

}  // namespace farmisle::warehouse_rules
