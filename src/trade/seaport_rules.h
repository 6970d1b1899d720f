// The seaport's figures and the saved states of its boats.
#pragma once

#include <string>

#include "core/game_rules.h"
#include "core/refusal.h"

namespace farmisle {

class Game;
class SaveStore;

namespace seaport {

inline constexpr int kBoats = 6;
inline constexpr int kOpenLevel = rules::kSeaportLevel;
inline constexpr int kFirstBoatPrice = 10;  // gold, the second boat; each further one 10 more
inline constexpr int kBoatPriceStep = 10;
inline constexpr float kSailSeconds = 40;  // the way out, and the way back

// Boat states (`trangthai` + i).
inline constexpr char chuacohang[] = "chuacohang";  // idle at its mooring
inline constexpr char dangmua[] = "dangmua";        // at sea
inline constexpr char danhanhang[] = "danhanhang";  // back with the goods

// The gold price of boat number `owned + 1` when `owned` boats are owned: 10, 20, ... 50.
int boatPrice(int owned);
// Whether boat k is the one for sale now: the one after those owned.
bool boatForSale(const SaveStore& s, int k);
// Buying boat k for its gold (`vangcanmothuyen`, which then rises by 10): only the one for sale;
// short of gold nothing happens, without a notice.
Verdict canBuyBoat(const SaveStore& s, int k);
Verdict buyBoat(Game& game, int k);
// Sending idle boat k out for a good at its purchase price: `khongdutien` short of money.
Verdict canBuyGoods(const SaveStore& s, int32_t giamua);
Verdict buyGoods(Game& game, int k, int32_t giamua);

// Seeds a new game's port (one boat, the next for 10 gold) when it has none.
void seed(SaveStore& s);

}  // namespace seaport
}  // namespace farmisle
