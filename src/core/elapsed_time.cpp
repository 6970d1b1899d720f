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

namespace {

// Days from 1970-01-01 to year-month-day of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t startOfYear(int64_t year) { return daysFromCivil(year, 1, 1) * 86400; }

int yearOf(int64_t seconds) {
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int y = static_cast<int>(1970 + days / 366);
  while (daysFromCivil(y + 1, 1, 1) <= days) ++y;
  while (daysFromCivil(y, 1, 1) > days) --y;
  return y;
}

}  // namespace

int64_t absoluteSeconds(const LocalTime& t) {
  return startOfYear(t.year) + int64_t{t.dayOfYear - 1} * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int64_t datedReading(int32_t clock, int64_t savedAt) {
  const int32_t day = clock / 86400, time = clock % 86400;
  if (clock < 86400 || day > 366) return savedAt;  // not a reading: taken as the save's own moment
  auto moment = [&](int y) { return startOfYear(y) + int64_t{day - 1} * 86400 + time; };
  const int year = yearOf(savedAt);
  // A reading a little after the save's moment was read before the clock was set back.
  for (int y : {year + 1, year})
    if (day <= daysInYear(y) && moment(y) > savedAt && moment(y) - savedAt <= kAheadOfTheSave) return savedAt;
  for (int y = year, oldest = y - 8; y >= oldest; --y) {
    if (day > daysInYear(y)) continue;
    if (moment(y) <= savedAt) return moment(y);
  }
  return savedAt;
}

int32_t elapsedFromReading(int32_t clock, int64_t savedAt, int64_t now) {
  int64_t e = now - datedReading(clock, savedAt);
  return static_cast<int32_t>(std::clamp<int64_t>(e, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace farmisle
