/*
 * Keeps a countdown as two saved integers, the seconds left and the clock at that save, and
 * derives the present remainder from them.
 */
#include "core/saved_countdown.h"

#include <algorithm>

#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

void SavedCountdown::save(Game& game, int32_t secondsLeft) const {
  SaveStore& s = game.store();
  s.setInt(left_, std::max(secondsLeft, 0));
  s.setInt(clock_, game.need<Manager>().TimeThuc());
}

int32_t SavedCountdown::secondsLeft(Game& game) const {
  SaveStore& s = game.store();
  const int32_t elapsed = game.need<Manager>().elapsedSince(s.getInt(clock_));
  const int32_t left = s.getInt(left_);
  // Saved 50 and elapsed 20 give 30; elapsed 50 or more gives 0.
  return elapsed < left ? left - elapsed : 0;
}

std::string SavedCountdown::text(int32_t secondsLeft) {
  const int32_t t = std::max(secondsLeft, 0);
  return std::to_string(t / 60) + "m " + std::to_string(t % 60) + "s";
}

}  // namespace farmisle
