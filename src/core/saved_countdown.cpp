#include "core/saved_countdown.h"

#include <algorithm>

namespace farmisle {

std::string SavedCountdown::text(int32_t secondsLeft) {
  const int32_t t = std::max(secondsLeft, 0);
  return std::to_string(t / 60) + "m " + std::to_string(t % 60) + "s";
}

}  // namespace farmisle
