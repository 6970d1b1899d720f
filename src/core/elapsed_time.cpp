#include "core/elapsed_time.h"

namespace farmisle {

int daysInYear(int year) {
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 366 : 365;
}

int32_t elapsedSeconds(int32_t savedClock, int32_t nowClock, int currentYear) {
  if (nowClock >= savedClock) return nowClock - savedClock;
  constexpr int32_t kHalfYear = 183 * 86400;
  if (savedClock - nowClock <= kHalfYear) return 0;
  return nowClock + daysInYear(currentYear - 1) * 86400 - savedClock;
}

}  // namespace farmisle
