// The play scene's name and its hub: `Manager`, created before anything else starts. The
// scene's composition (which features it holds) lives in composition/play_scene.
#pragma once

namespace farmisle {

class Game;
class Manager;

inline constexpr char kPlaySceneName[] = "GamePlay_Current";

// Adds the "Manager" node and its behaviour to the world, not yet awake.
Manager& createManager(Game& game);

}  // namespace farmisle
