// A garage job as rules: it starts when the goods asked for are handed over, or gold instead.
#pragma once

#include <cstdint>

#include "core/refusal.h"
#include "inventory/item_ref.h"

namespace farmisle {

class Game;
class SaveStore;

namespace garage_rules {

inline constexpr int kVangGiao = 5;  // gold in place of the goods

// With n of the factory product `idNlieu` from the warehouse: `thieuNlieu` when it holds fewer.
Verdict canDeliver(Game& game, int idNlieu, int32_t n);
Verdict deliver(Game& game, int idNlieu, int32_t n);
// With kVangGiao gold: `khongduvang` without it.
Verdict canPayGold(const SaveStore& s);
Verdict payGold(Game& game);

}  // namespace garage_rules
}  // namespace farmisle
