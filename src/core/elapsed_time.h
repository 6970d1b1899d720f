// Seconds that passed since a saved reading of the game clock `TimeThuc`.
//
// The clock counts seconds within the calendar year, so it falls back at New Year and by
// itself cannot tell a long absence from a clock set back. A save written before it recorded
// its own moment falls back on a guess: a reading that is lower than the saved one is taken
// as a New Year's night in between when the drop is larger than half a year, and then the
// length of the year that ended is added; otherwise the clock was set backwards and no time
// counts.
#pragma once

#include <cstdint>

#include "platform/device_clock.h"

namespace farmisle {

int daysInYear(int year);
// `currentYear` is the year of the `nowClock` reading. The guess for saves that do not say
// when they were last written.
int32_t elapsedSeconds(int32_t savedClock, int32_t nowClock, int currentYear);

// Local wall-clock time as one running count of seconds (days since 1970-01-01 x 86400 plus
// the time of day), so moments years apart compare and subtract.
int64_t absoluteSeconds(const LocalTime& t);

// Dated readings. A save records when it was last written (`savedAt`, absolute seconds);
// every `TimeThuc` reading in it was taken at or before that moment, so the reading is dated
// to the latest moment at or before `savedAt` with its day of year and time of day (day 366
// only in a leap year). Elapsed time is now minus that moment, and 0 when the clock now reads
// earlier: no timer is ever lengthened or finished by setting the clock back, and an absence
// of any length, across New Year or not, counts in full.
// A reading up to a day after `savedAt` was taken before the clock was set back: it is dated
// at `savedAt`, not a year earlier.
constexpr int64_t kAheadOfTheSave = 86400;
int64_t datedReading(int32_t clock, int64_t savedAt);
int32_t elapsedFromReading(int32_t clock, int64_t savedAt, int64_t now);

}  // namespace farmisle
