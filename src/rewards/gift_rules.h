// The daily gift's rules: which cell a weekday is, how a week's table of gifts is drawn, and
// the date a claim is remembered by.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/device_clock.h"
#include "platform/random.h"

namespace farmisle {

// A gift's kind (`loaiquatang`): 1 money, 2 gold, any other value an item of the
// tool-and-material catalogue.
inline constexpr int kQuaTien = 1;
inline constexpr int kQuaVang = 2;

struct QuaTang {
  int loai = 0;
  int id = 0;  // the item's catalogue id for item gifts, 0 otherwise
  int sl = 0;
};

// English weekday names by cell, Monday (0) to Sunday (6): what `homnay` holds.
inline constexpr std::array<const char*, 7> kTenNgay = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                        "Friday", "Saturday", "Sunday"};

// The cell of a local date: Monday 0 ... Sunday 6.
int cellOf(const LocalTime& t);
// The date a claim is saved with: year x 1000 + day of the year.
int claimDate(const LocalTime& t);

// Draws the seven gifts of a new week. `mangID` is emptied first, then holds the item ids the
// table gives, so the item days of one table name different items while fresh ones are left;
// once every item of the catalogue is taken, items may repeat (a small catalogue never
// stalls the draw). With an empty catalogue an item day gives money instead.
std::array<QuaTang, 7> drawGiftTable(Random& random, int toolCount, std::vector<int>& mangID);

}  // namespace farmisle
