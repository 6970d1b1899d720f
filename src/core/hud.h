// The heads-up display as a node tree under the overlay root "GUI": level, experience bar and
// text, money, gold, population and the warehouse counter, at the top of the screen.
#pragma once

namespace farmisle {

class Game;
class Manager;

// Builds the HUD and points the Manager's HUD fields at its nodes.
void buildHud(Game& game, Manager& manager);

}  // namespace farmisle
