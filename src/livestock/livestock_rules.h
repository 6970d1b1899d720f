// The figures of pens and animals that the timers, the dialog and the tests share.
#pragma once

#include <string>
#include <string_view>

#include "core/refusal.h"

namespace farmisle {

class Game;
class SaveStore;
struct Content;

namespace vatnuoi {

// Animal states as saved.
inline constexpr char doi[] = "doi";            // hungry
inline constexpr char an[] = "an";              // eating
inline constexpr char thuhoach[] = "thuhoach";  // product ready

inline constexpr int kMaxAnimals = 6;
inline constexpr int kAnimalPrice = 20;   // gold, per animal bought
inline constexpr int kFeedGoldPrice = 3;  // gold, for feed missing from storage

// Animals owned by pen `pen` (`slvatnuoi` + pen).
int owned(const SaveStore& s, std::string_view pen);
// The saved state of animal k of the pen ("" when not owned).
std::string state(const SaveStore& s, int k, std::string_view pen);
// How many of the pen's animals have a product ready.
int readyCount(const SaveStore& s, std::string_view pen);

// Buying the pen's next animal, hungry, for kAnimalPrice gold: not with the tour's gold
// (`lamtheohuongdan`), never a seventh, and short of gold nothing happens, without a notice.
Verdict canBuyAnimal(Game& game, std::string_view pen);
Verdict buyAnimal(Game& game, std::string_view pen);
// Feed missing from storage bought with kFeedGoldPrice gold: `khongduvang` without it.
Verdict canPayFeed(const SaveStore& s);
Verdict payFeed(Game& game);

}  // namespace vatnuoi
}  // namespace farmisle
