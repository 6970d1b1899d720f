// The market stand in the play scene: its dialog and the stand's behaviour.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installMarket(Game& game, Manager& manager);

}  // namespace farmisle
