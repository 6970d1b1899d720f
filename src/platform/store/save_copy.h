// Consistent copies of a save file and reading one whole, each through a SQLite connection of
// its own, so the game that plays the save (here or in another process) goes on writing while
// a copy is made or a file is read.
#pragma once

#include <string>

#include "platform/store/memory_store.h"

namespace farmisle {

// Copies the save at `from` to `to` with SQLite's online backup, in one read of the save: the
// copy holds the state after a whole transaction even while the save is written. The copy is
// made under `to` + ".part", synced and only then renamed over `to`, so a crash leaves either
// the old `to` or the whole new copy; the copy is one file (no log beside it). False with the
// reason in `error` when it cannot be made.
bool copySave(const std::string& from, const std::string& to, std::string& error);

// Reads a save file into `out` without changing the file, after checking that it is whole
// (SQLite's integrity check), is a Farm Isle save of a format this version reads, and that
// every row's type is one the game writes, with a value of that type. False with one line in
// `error` saying what is wrong.
bool readSaveFile(const std::string& path, MemoryStore& out, std::string& error);

}  // namespace farmisle
