// Seconds that passed between two readings of the game clock `TimeThuc`.
//
// The clock counts seconds within the calendar year, so it falls back at New Year. A reading
// that is lower than the saved one is taken as a New Year's night in between when the drop
// is larger than half a year (a clock moved back within the year moves less), and then the
// length of the year that ended is added; otherwise the clock was set backwards and no time
// counts, so no timer ever grows.
#pragma once

#include <cstdint>

namespace farmisle {

int daysInYear(int year);
// `currentYear` is the year of the `nowClock` reading.
int32_t elapsedSeconds(int32_t savedClock, int32_t nowClock, int currentYear);

}  // namespace farmisle
