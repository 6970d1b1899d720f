// Where the save lives when no --save is given.
#pragma once

#include <optional>
#include <string>

namespace farmisle {

// $XDG_DATA_HOME/farmisle/save.db, else $HOME/.local/share/farmisle/save.db. Takes the
// variables' values (nullptr when unset), e.g. defaultSavePath(getenv("XDG_DATA_HOME"),
// getenv("HOME")). An empty or relative XDG_DATA_HOME is ignored, as the XDG rules ask.
// Nothing when neither gives a place.
std::optional<std::string> defaultSavePath(const char* xdgDataHome, const char* home);

}  // namespace farmisle
