// Builds the play scene: Manager and the HUD, then every feature's installer in turn.
#pragma once

#include "core/play_scene.h"

namespace farmisle {

void buildPlayScene(Game& game);

}  // namespace farmisle
