// Builds the play scene: the HUD, `Manager` (created before anything else starts), and the
// island's scene objects.
#pragma once

#include "platform/game.h"

namespace farmisle {

inline constexpr char kPlaySceneName[] = "GamePlay_Current";

void buildPlayScene(Game& game);

}  // namespace farmisle
