// The newest backup of a save that was found damaged and moved aside, for the notice that
// tells the player how to go back to it ("" when there is none).
#pragma once

#include <string>

namespace farmisle {

struct NewestBackup {
  std::string file;
};

}  // namespace farmisle
