// Creates the play scene's hub, `Manager`, before anything else starts, and names the scene.
// Which features the scene holds lives in composition/play_scene.
#pragma once

namespace farmisle {

class Game;
class Manager;

inline constexpr char kPlaySceneName[] = "GamePlay_Current";

// Adds the "Manager" node and its behaviour to the world, not yet awake.
Manager& createManager(Game& game);

}  // namespace farmisle
