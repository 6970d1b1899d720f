// The sales truck in the play scene: its behaviour on the island's "Truck" and its dialog,
// with the offers drawn at once from level 10.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installTruck(Game& game, Manager& m);

}  // namespace farmisle
