/*
 * Checks a building's price and residents against the save, and takes the payment through the
 * accounts.
 */
#include "world/building_rules.h"

#include <cstdint>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle::building_rules {

Verdict canChoose(const SaveStore& s, BuildingCategory category, const BuildingRecord& rec) {
  if (auto refused = canPay(s, rec)) return refused;
  // With 18 residents and a limit of 20, a house of 2 passes and one of 3 is refused. Widening
  // first keeps the sum from overflowing.
  if (category == BuildingCategory::NhaDan &&
      static_cast<int64_t>(s.getInt(keys::sodan)) + rec.sodan > s.getInt(keys::sodanmax))
    return refuse(LoaiKey::thieucongtrinh);
  return std::nullopt;
}

Verdict canPay(const SaveStore& s, const BuildingRecord& rec) {
  if (s.getInt(keys::usd) < rec.giamua) return refuse(LoaiKey::khongdutien);
  return std::nullopt;
}

Verdict pay(Game& game, const BuildingRecord& rec) {
  return paid(game.need<Manager>().accounts().spend(Currency::Usd, rec.giamua));
}

}  // namespace farmisle::building_rules
