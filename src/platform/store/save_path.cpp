// Default location of the save file.
#include "platform/store/save_path.h"

#include <filesystem>

namespace farmisle {

// Only builds the path and creates nothing on disk. With "data" and "/home/me" the first is
// relative, so the result is "/home/me/.local/share/farmisle/save.db".
std::optional<std::string> defaultSavePath(const char* xdgDataHome, const char* home) {
  namespace fs = std::filesystem;
  fs::path data;
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    data = xdgDataHome;
  } else if (home && *home) {
    data = fs::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return (data / "farmisle" / "save.db").string();
}

}  // namespace farmisle
