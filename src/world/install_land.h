// Land expansion in the play scene: the island's parcels and the purchase dialog.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installLand(Game& game, Manager& m);

}  // namespace farmisle
