// Moving an island between machines: `--export FILE` writes a consistent copy of the save (also
// while a copy of the game plays on it); `--import FILE` checks a file and puts it in place of
// the save in one transaction, keeping the island it replaces as a backup. The currency packs'
// ledger (purchases the store completed but the game has not credited) stays with the machine
// that bought them: it is a file beside the save, neither exported nor replaced.
#pragma once

#include <iosfwd>
#include <string>

namespace farmisle {

struct Content;

// The save's path: --save, else the default place; "" with `error` when there is none.
std::string savePathFor(const std::string& asked, std::string& error);

// Each returns the process's exit code (0, or 2 after one line on `err`). An imported island
// is brought up to date and within the content's limits as a start does, before it is written.
int exportIsland(const std::string& savePath, const std::string& file, std::ostream& out, std::ostream& err);
int importIsland(const std::string& file, const std::string& savePath, const Content& content, std::ostream& out,
                 std::ostream& err);

}  // namespace farmisle
