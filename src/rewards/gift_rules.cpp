/*
 * Pure rules for the daily gift, with no saving or display: dates are turned into a cell and a
 * claim number, and a week's table is drawn from the given random source.
 */
#include "rewards/gift_rules.h"

#include <algorithm>

namespace farmisle {

// Weekdays count from Sunday as 0: Sunday gives (0 + 6) % 7 = 6, Monday (1 + 6) % 7 = 0.
int cellOf(const LocalTime& t) { return (t.weekday + 6) % 7; }

// Day 45 of 2024 gives 2024045; three digits hold any day of the year, so no two dates share a
// number.
int claimDate(const LocalTime& t) { return t.year * 1000 + t.dayOfYear; }

std::array<QuaTang, 7> drawGiftTable(Random& random, int toolCount, std::vector<int>& mangID) {
  mangID.clear();
  std::array<QuaTang, 7> table{};
  for (QuaTang& q : table) {
    // The upper bound is excluded, so kinds run from 0 to 9 and eight of the ten are items.
    // Likewise money is 100 to 299, gold 10 to 29 and items 1 or 2 pieces.
    q.loai = random.range(0, 10);
    if (q.loai != kQuaTien && q.loai != kQuaVang && toolCount <= 0) q.loai = kQuaTien;
    if (q.loai == kQuaTien) {
      q.sl = random.range(100, 300);
    } else if (q.loai == kQuaVang) {
      q.sl = random.range(10, 30);
    } else {
      // Drawing among the ids not yet taken gives each the same chance a redraw-until-fresh
      // loop would, and always ends.
      std::vector<int> fresh;
      for (int id = 0; id < toolCount; ++id)
        if (std::find(mangID.begin(), mangID.end(), id) == mangID.end()) fresh.push_back(id);
      q.id = fresh.empty() ? random.range(0, toolCount)
                           : fresh[static_cast<size_t>(random.range(0, static_cast<int>(fresh.size())))];
      mangID.push_back(q.id);
      q.sl = random.range(1, 3);
    }
  }
  return table;
}

}  // namespace farmisle
