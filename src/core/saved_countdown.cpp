#include "core/saved_countdown.h"

#include <algorithm>

#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

void SavedCountdown::save(Game& game, int32_t secondsLeft) const {
  SaveStore& s = game.store();
  const Manager* m = game.the<Manager>();
  s.setInt(left_, std::max(secondsLeft, 0));
  s.setInt(clock_, m ? m->TimeThuc() : 0);
}

int32_t SavedCountdown::secondsLeft(Game& game) const {
  SaveStore& s = game.store();
  const Manager* m = game.the<Manager>();
  const int32_t elapsed = m ? m->elapsedSince(s.getInt(clock_)) : 0;
  const int32_t left = s.getInt(left_);
  return elapsed < left ? left - elapsed : 0;
}

std::string SavedCountdown::text(int32_t secondsLeft) {
  const int32_t t = std::max(secondsLeft, 0);
  return std::to_string(t / 60) + "m " + std::to_string(t % 60) + "s";
}

}  // namespace farmisle
