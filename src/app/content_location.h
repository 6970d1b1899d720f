// Where the game's content folder lies: the one given with --content, else the one beside the
// program (installed: <prefix>/share/farmisle/content for <prefix>/bin/farmisle; in the build
// tree: the build folder's content link). The folder the game was built from is never assumed,
// so an installed game runs whatever became of its sources.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace farmisle {

// The folders tried for a program at `programPath`, in order.
std::vector<std::string> contentCandidates(const std::string& programPath);

// The content folder to use: `asked` when given, else the first candidate that holds the
// island. Nothing, with the line for standard error in `error`, when none does.
std::optional<std::string> findContentDir(const std::string& asked, const std::string& programPath, std::string& error);

// This process's own program file (argv0 when the system cannot tell).
std::string programPath(const char* argv0);

}  // namespace farmisle
