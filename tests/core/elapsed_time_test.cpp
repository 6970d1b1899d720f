#include "core/elapsed_time.h"

#include <gtest/gtest.h>

using namespace farmisle;

namespace {
int32_t clockAt(int dayOfYear, int h, int m, int s) { return dayOfYear * 86400 + h * 3600 + m * 60 + s; }
}  // namespace

TEST(ElapsedTime, Cases) {
  struct Case {
    const char* what;
    int32_t saved, now;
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
