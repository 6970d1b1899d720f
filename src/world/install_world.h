// Puts the world's parts into the play scene: the hook for other subsystems' building
// behaviours (BuildingInstallers), the grid overlay, the prohibited zones, the placement bar,
// the layer of the map's panels and, with --dev, the layout tool. Runs after Manager.awake
// and before the pre-placed objects and the other subsystems are installed.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installWorld(Game& game, Manager& manager);

}  // namespace farmisle
