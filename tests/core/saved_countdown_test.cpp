// The countdown every timer shows and the gold that finishes it, across the minute boundaries.
#include "core/saved_countdown.h"

#include <gtest/gtest.h>

namespace farmisle {
namespace {

TEST(SavedCountdown, PriceAndTextAcrossTheMinutes) {
  struct Case {
    int32_t left;
    int32_t price;
    const char* text;
  } cases[] = {
      {-3, 1, "0m 0s"},  // run out
      {0, 1, "0m 0s"},   {1, 1, "0m 1s"},       {59, 1, "0m 59s"},    {60, 2, "1m 0s"},          {61, 2, "1m 1s"},
      {125, 3, "2m 5s"}, {3599, 60, "59m 59s"}, {3600, 61, "60m 0s"}, {86400, 1441, "1440m 0s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SavedCountdown::goldPrice(c.left), c.price) << c.left;
    EXPECT_EQ(SavedCountdown::text(c.left), c.text) << c.left;
  }
}

}  // namespace
}  // namespace farmisle
