/*
 * Maps a notice kind to its English text and has the game translate it. The table is read by the
 * kind's number, so its order must follow the enumeration: a new kind needs its text at its own
 * index and a larger array.
 */
#include "ui/notices/loai_key.h"

#include <array>

#include "platform/game.h"

namespace farmisle {

namespace {

// Indexed by the kind's value, in English (their Vietnamese is in the translation table);
// hetotrong has none.
constexpr std::array<const char*, 15> kTexts{{
    "Not enoug money",
    "Not enough coin",
    "Unlock at level {n}",
    "Please try again later, good luck!",
    nullptr,
    "Not enough item!",
    "Reached the limit!",
    "Not enough material!",
    "Not enough public works!",
    "Can't put in this position!",
    "Storge is full!",
    "There is no product needed to be made",
    "Cannot received this gift for today",
    "You need to complete the tutorial to use this feature!",
    "Finished all production!",
}};

}  // namespace

std::optional<std::string> noticeText(Game& game, LoaiKey loai, int capdo) {
  auto k = static_cast<int32_t>(loai);
  // The range is tested before the table is read: -1 and 15 stop there, while 4 is in range but
  // holds a null entry.
  if (k < 0 || k >= static_cast<int32_t>(kTexts.size()) || !kTexts[static_cast<size_t>(k)]) return std::nullopt;
  const char* english = kTexts[static_cast<size_t>(k)];
  return loai == LoaiKey::moocapdo ? game.tr(english, capdo) : game.tr(english);
}

}  // namespace farmisle
