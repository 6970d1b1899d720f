/*
 * Finds the content folder from where the running program lies, not from the working directory,
 * unless the caller names a folder.
 */
#include "app/content_location.h"

#include <filesystem>
#include <system_error>

namespace farmisle {

namespace fs = std::filesystem;

#ifndef FARMISLE_CONTENT_FROM_BIN
// Relative to the program's folder; a build may define another path.
#define FARMISLE_CONTENT_FROM_BIN "../share/farmisle/content"
#endif

std::vector<std::string> contentCandidates(const std::string& program) {
  const fs::path dir = fs::path(program).parent_path();
  // For /usr/bin/farmisle these are /usr/share/farmisle/content and /usr/bin/content.
  return {(dir / FARMISLE_CONTENT_FROM_BIN).lexically_normal().string(), (dir / "content").lexically_normal().string()};
}

std::optional<std::string> findContentDir(const std::string& asked, const std::string& program, std::string& error) {
  // Returned without a look at the disk.
  if (!asked.empty()) return asked;
  std::error_code ec;
  std::string tried;
  for (const std::string& dir : contentCandidates(program)) {
    // With `ec` a folder that can't be read counts as a miss instead of throwing.
    if (fs::is_regular_file(fs::path(dir) / "island.json", ec)) return dir;
    tried += (tried.empty() ? "" : " and ") + dir;
  }
  error = "cannot find the game's content (looked in " + tried + "); reinstall the game or pass --content DIR";
  return std::nullopt;
}

std::string programPath(const char* argv0) {
  std::error_code ec;
  // On Linux this link names the running file even when argv0 is a bare name found through PATH.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.string();
  fs::path given = argv0 ? argv0 : "farmisle";
  return fs::absolute(given, ec).string();
}

}  // namespace farmisle
