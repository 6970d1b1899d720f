// The next land parcel's price as rules that check and then act, so the expansion dialog only
// shows what they answer: the money and three tools (shovel, rake, cart) it asks, or gold in
// place of what is short. The money price rises by 30 with every parcel bought with money and
// tools; each tool's need grows by 0 or 1 with every parcel.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_rules.h"
#include "core/refusal.h"

namespace farmisle {

class Game;
class SaveStore;

namespace land_rules {

inline constexpr int kXeng = rules::tool::kXeng, kBoCao = rules::tool::kBoCao, kXeDay = rules::tool::kXeDay;
inline constexpr int kTangGia = 30;

// One requirement: the saved count the player has (money, then each tool) and what it asks.
struct Need {
  const char* haveKey;
  const char* needKey;
};
std::array<Need, 4> needs();
bool met(const SaveStore& s, const Need& n);

// Gold in place of what is short: 1 for money short by any amount, 2 for each missing tool; 0
// when nothing is.
int32_t goldPrice(const SaveStore& s);

// With money and tools, once every requirement is met: they are paid, and the needs rise.
// Silent when one is short (its card says which).
Verdict canBuy(const SaveStore& s);
Verdict buy(Game& game);
// With gold for what is short: `khongduvang` without it; silent when nothing is short (the buy
// button is the way then).
Verdict canBuyWithGold(const SaveStore& s);
Verdict buyWithGold(Game& game);

}  // namespace land_rules
}  // namespace farmisle
