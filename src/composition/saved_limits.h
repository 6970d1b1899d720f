// What the save holds is outside input: a count, an index or a size read from it may be
// anything (negative, huge, another type, NULL) after a damaged disk, an old version or a
// hand edit. This brings every one the game uses as a loop bound, an index or a size within
// what the content allows, before anything reads it, and writes the corrected value back, so
// the game plays on with it. Run at every start (after the save's shape is brought up to
// date) and on a save imported from elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/content/content.h"
#include "platform/store/save_store.h"

namespace farmisle {

struct SavedFix {
  std::string key;
  int32_t now;  // the value written back
};

// Clamps the save in place; what it changed, in key order.
std::vector<SavedFix> clampSavedValues(SaveStore& store, const Content& content);

}  // namespace farmisle
