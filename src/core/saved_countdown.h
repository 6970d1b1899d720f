// What every timer of the island shows and costs while it runs (a crop, a construction site, a
// factory's product, an animal eating, a boat's trip, a market stall, a garage job): the
// "Xm Ys" text of its seconds left and the gold that finishes it now.
#pragma once

#include <cstdint>
#include <string>

namespace farmisle {

class SavedCountdown {
 public:
  // Whole minutes left, plus one: 1 gold for the last minute, 2 from 60 seconds on.
  static int32_t goldPrice(int32_t secondsLeft) { return secondsLeft / 60 + 1; }
  // "2m 5s" for 125 seconds; a timer that has run out reads "0m 0s".
  static std::string text(int32_t secondsLeft);
};

}  // namespace farmisle
