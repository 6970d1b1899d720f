// Puts the farm into the play scene: the seed bar, the crop timer, and a field plot behaviour
// (Odat) on the island's pre-placed plots; `installFieldPlot` does the same for a bought one.
#pragma once

namespace farmisle {

class Game;
class Manager;
class Node;

void installFarm(Game& game, Manager& manager);
// A bought field plot (special building id 0), at any time after it was spawned.
void installFieldPlot(Node& plot, const Manager& manager);

}  // namespace farmisle
