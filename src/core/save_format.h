// The save's format: the number of the key layout a save was written with, and the steps that
// bring an older save up to date right after it is loaded. A change that renames or reshapes
// saved keys appends one step to the list in save_format.cpp; the format is the list's length.
#pragma once

#include <cstdint>
#include <span>

namespace farmisle {

class SaveStore;

using SaveMigration = void (*)(SaveStore&);

// The format this game writes.
int32_t saveFormat();

// Brings a loaded save to the current format: the steps from the save's format on run in
// order, then the format is recorded. A save without the key is format 0 (written before it
// was kept). A save from a newer game is left as it is.
void migrateSave(SaveStore& store);
// The same over a given list of steps (step k takes format k to k + 1).
void migrateSave(SaveStore& store, std::span<const SaveMigration> steps);

// A new game starts at the current format.
void stampSaveFormat(SaveStore& store);

}  // namespace farmisle
