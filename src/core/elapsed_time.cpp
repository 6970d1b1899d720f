#include "core/elapsed_time.h"

#include <algorithm>
#include <limits>

namespace farmisle {

int daysInYear(int year) {
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 366 : 365;
}

// In 64 bits: a saved clock edited to the ends of the range cannot overflow into a huge or
// negative time.
int32_t elapsedSeconds(int32_t savedClock, int32_t nowClock, int currentYear) {
  const int64_t saved = savedClock, now = nowClock;
  int64_t e = 0;
  constexpr int64_t kHalfYear = 183 * 86400;
  if (now >= saved)
    e = now - saved;
  else if (saved - now > kHalfYear)
    e = std::max<int64_t>(0, now + int64_t{daysInYear(currentYear - 1)} * 86400 - saved);
  return static_cast<int32_t>(std::min<int64_t>(e, std::numeric_limits<int32_t>::max()));
}

}  // namespace farmisle
