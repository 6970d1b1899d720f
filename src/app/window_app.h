// The game in a window: SDL front end, rendering, input and sound.
#pragma once

#include "app/app_options.h"

namespace farmisle {

// Opens the window and runs the game until the player quits; the process exit code.
int runWindow(const AppOptions& options);

}  // namespace farmisle
