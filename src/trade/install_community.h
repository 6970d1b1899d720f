// Community houses in the play scene: their behaviour on every community building and the
// unlock dialog.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installCommunity(Game& game, Manager& m);

}  // namespace farmisle
