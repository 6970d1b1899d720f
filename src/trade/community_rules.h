// A community house's unlock as rules: one of each tool it asks (drawn once and saved), or
// gold for the missing ones, 5 each. Nothing missing costs no gold: the gold way is only for a
// house with a tool missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/refusal.h"
#include "inventory/stock.h"

namespace farmisle {

class Game;
class SaveStore;

namespace community_rules {

inline constexpr int kVangMoiVp = 5;

// The tools house `house` asks, one of each, in the saved order.
std::vector<Stock::Line> tools(const SaveStore& s, const std::string& house);
// Gold in place of the tools out of stock.
int32_t goldPrice(Game& game, const std::string& house);

// With the tools: `thieuNlieu` when one is out of stock.
Verdict canUnlock(Game& game, const std::string& house);
Verdict unlock(Game& game, const std::string& house);
// With gold for the missing tools: `khongduvang` without it; silent when none is missing.
Verdict canUnlockWithGold(Game& game, const std::string& house);
Verdict unlockWithGold(Game& game, const std::string& house);

}  // namespace community_rules
}  // namespace farmisle
