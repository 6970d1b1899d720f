// A building's purchase from the shop as rules: chosen while the money covers its price (and,
// for a house, while its residents fit under the limit), paid only once its spot is confirmed,
// when the money must still cover it.
#pragma once

#include "core/building_category.h"
#include "core/refusal.h"
#include "world/building_record.h"

namespace farmisle {

class Game;
class SaveStore;

namespace building_rules {

// Taking the row from the shop: `khongdutien` short of money, `thieucongtrinh` for a house whose
// residents would pass the limit.
Verdict canChoose(const SaveStore& s, BuildingCategory category, const BuildingRecord& rec);
// Confirming the spot pays the price: `khongdutien` when the money no longer covers it.
Verdict canPay(const SaveStore& s, const BuildingRecord& rec);
Verdict pay(Game& game, const BuildingRecord& rec);

}  // namespace building_rules
}  // namespace farmisle
