// The heads-up display and the play scene's shared overlay: the counters under "GUI" (level,
// experience bar and text, money, gold, population, the warehouse counter), the two guide
// characters, the level-up dialog, the notices layer, the development panel (with --dev),
// and the templates of the fly-ins and effects.
#pragma once

namespace farmisle {

class Game;
class Manager;
class Node;

// Builds the HUD and points the Manager's HUD fields at its nodes.
void buildHud(Game& game, Manager& manager);

// Whether a child of "GUI" stays on screen in road mode: the counters (what a car's bubble pays
// flies to them), not the buttons other features put there.
bool keptInRoadMode(const Node& n);

}  // namespace farmisle
