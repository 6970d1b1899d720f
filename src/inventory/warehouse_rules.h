// The warehouse's rules as functions that check and then act, so its dialog only shows what
// they answer: the capacity upgrade (with the three materials or with gold) and a sale from
// stock. A refusal comes back with the notice the dialog shows; nothing changed then.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game_rules.h"
#include "core/refusal.h"
#include "inventory/item_ref.h"

namespace farmisle {

class Game;
class SaveStore;

namespace warehouse_rules {

inline constexpr int kVangNangCap = 20;  // gold for an upgrade without materials
inline constexpr int kThemSucChua = 50;  // capacity an upgrade adds
inline constexpr int kMaterials[] = {rules::tool::kDinh, rules::tool::kNgoi, rules::tool::kGach};

// Units of each material the next upgrade takes: one per 50 of capacity.
int32_t upgradeNeed(const SaveStore& store);
// The upgrade with materials: they leave the warehouse (their room with them) and the capacity
// rises by 50; `thieuNlieu` when one falls short.
Verdict canUpgradeWithMaterials(Game& game);
Verdict upgradeWithMaterials(Game& game);
// The same for 20 gold; `khongduvang` without them.
Verdict canUpgradeWithGold(const SaveStore& store);
Verdict upgradeWithGold(Game& game);

// Sells n units of an item at its selling price: false, changing nothing, when the stock does
// not hold them.
bool sell(Game& game, ItemRef item, int32_t n);

}  // namespace warehouse_rules
}  // namespace farmisle
