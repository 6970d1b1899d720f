// Builds the play scene: Manager and the HUD, then every feature's installer in turn.
#pragma once

#include "core/create_manager.h"

namespace farmisle {

void buildPlayScene(Game& game);

}  // namespace farmisle
