// A plot's planting as rules: a seed of the crop catalogue is paid for in money as it goes in.
#pragma once

#include "core/refusal.h"

namespace farmisle {

class Game;

namespace farming_rules {

// Planting crop `idcay` for its `giamua`: `khongdutien` short of money; silent for an id the
// catalogue does not have.
Verdict canPlant(Game& game, int idcay);
Verdict plant(Game& game, int idcay);

}  // namespace farming_rules
}  // namespace farmisle
