// The roads feature in the play scene: the road controller on the Manager, the road button on
// the HUD and its panel, the road tiles' behaviour (drawn, restored and the island's own) and
// the car templates.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installRoads(Game& game, Manager& m);

}  // namespace farmisle
