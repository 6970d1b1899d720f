// The garage in the play scene: its behaviour and bubble on every garage, and its dialog.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installGarage(Game& game, Manager& m);

}  // namespace farmisle
