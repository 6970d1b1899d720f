// The seaport in the play scene: the port dialog, the port building's behaviour and the boats.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installSeaport(Game& game, Manager& manager);

}  // namespace farmisle
