/*
 * Checks two ways of finding how many seconds passed since a saved clock reading, which holds a
 * day of year and a time of day but no year. elapsedSeconds gets two such readings and the year of
 * the later one. elapsedFromReading also gets the absolute moment of the save, which ties the
 * reading to one year and so allows absences longer than a year. A clock found set back gives
 * zero, not a negative number or most of a year.
 */
#include "core/elapsed_time.h"

#include <gtest/gtest.h>

#include <limits>

using namespace farmisle;

namespace {
// Days count from 1. Day 366 at 23:59:59 gives 31708799 and day 1 at midnight gives 86400, so the
// number drops at New Year and a plain difference goes negative.
int32_t clockAt(int dayOfYear, int h, int m, int s) { return dayOfYear * 86400 + h * 3600 + m * 60 + s; }
}  // namespace

TEST(ElapsedTime, Cases) {
  struct Case {
    const char* what;
    int32_t saved, now;
    // The year of now. The length of the year before it closes the gap: for 2025 that is 366 days,
    // and 86400 - 31708799 + 31622400 = 1.
    int year;
    int32_t want;
  } cases[] = {
      {"same day", clockAt(100, 10, 0, 0), clockAt(100, 10, 1, 20), 2026, 80},
      {"no time", clockAt(100, 10, 0, 0), clockAt(100, 10, 0, 0), 2026, 0},
      {"over New Year after a leap year", clockAt(366, 23, 59, 59), clockAt(1, 0, 0, 0), 2025, 1},
      {"over New Year after a common year", clockAt(365, 23, 0, 0), clockAt(1, 1, 0, 0), 2026, 7200},
      {"clock set back an hour", clockAt(200, 12, 0, 0), clockAt(200, 11, 0, 0), 2026, 0},
      {"clock set back a month", clockAt(200, 12, 0, 0), clockAt(170, 12, 0, 0), 2026, 0},
  };
  for (auto& c : cases) EXPECT_EQ(elapsedSeconds(c.saved, c.now, c.year), c.want) << c.what;
}

// Readings dated by when the save was last written: the latest moment at or before it with the
// reading's day of year and time of day.
TEST(ElapsedTime, DatedByTheSavesOwnMoment) {
  auto at = [](int y, int mo, int d, int h, int mi, int sec) {
    return absoluteSeconds(makeLocalTime(y, mo, d, h, mi, sec));
  };
  auto reading = [](int y, int mo, int d, int h, int mi, int sec) {
    LocalTime t = makeLocalTime(y, mo, d, h, mi, sec);
    return t.dayOfYear * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  };
  struct Case {
    const char* what;
    int32_t clock;
    // Day 60 is both 29 February 2024 and 1 March 2025, so the leap day case has equal readings at
    // both ends and needs savedAt to find the 366 days between them. A reading 50 seconds after
    // savedAt, or the lowest int32_t, is counted from savedAt itself, which gives 30.
    int64_t savedAt, now;
    int32_t want;
  } cases[] = {
      {"New Year's night", reading(2025, 12, 31, 23, 59, 50), at(2025, 12, 31, 23, 59, 51), at(2026, 1, 1, 0, 0, 10),
       20},
      {"away 223 days across New Year", reading(2025, 6, 10, 12, 0, 0), at(2025, 6, 10, 12, 0, 1),
       at(2025, 6, 10, 12, 0, 0) + 223 * 86400LL, 223 * 86400},
      {"away more than a year", reading(2024, 6, 10, 12, 0, 0), at(2024, 6, 10, 12, 0, 0), at(2025, 8, 10, 12, 0, 0),
       426 * 86400},
      {"saved later than the reading", reading(2026, 3, 1, 8, 0, 0), at(2026, 3, 1, 9, 0, 0), at(2026, 3, 1, 9, 30, 0),
       5400},
      {"clock back an hour", reading(2026, 7, 19, 12, 0, 0), at(2026, 7, 19, 12, 0, 0), at(2026, 7, 19, 11, 0, 0), 0},
      {"clock back a day", reading(2026, 7, 19, 12, 0, 0), at(2026, 7, 19, 12, 0, 0), at(2026, 7, 18, 12, 0, 0), 0},
      {"clock back 9 months", reading(2026, 12, 20, 12, 0, 0), at(2026, 12, 20, 12, 0, 0), at(2026, 3, 20, 12, 0, 0),
       0},
      {"the last day of a leap year", reading(2024, 12, 31, 10, 0, 0), at(2024, 12, 31, 10, 0, 0),
       at(2025, 1, 1, 10, 0, 0), 86400},
      {"the leap day, a year on", reading(2024, 2, 29, 10, 0, 0), at(2024, 3, 1, 0, 0, 0), at(2025, 3, 1, 10, 0, 0),
       366 * 86400},
      {"read just before the clock was set back", reading(2026, 7, 19, 12, 0, 50), at(2026, 7, 19, 12, 0, 0),
       at(2026, 7, 19, 12, 0, 30), 30},
      {"an edited reading", std::numeric_limits<int32_t>::min(), at(2026, 3, 1, 9, 0, 0), at(2026, 3, 1, 9, 0, 30), 30},
  };
  for (auto& c : cases) EXPECT_EQ(elapsedFromReading(c.clock, c.savedAt, c.now), c.want) << c.what;
}
