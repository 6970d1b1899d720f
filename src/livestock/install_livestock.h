// Pens and their dialog in the play scene.
#pragma once

namespace farmisle {

class Game;
class Manager;

// Builds the pen dialog and gives every pen (commercial buildings with an animal kind) its
// behaviours when it is made.
void installLivestock(Game& game, Manager& manager);

}  // namespace farmisle
