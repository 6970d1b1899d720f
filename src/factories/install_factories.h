// The factories on the play scene: the shared factory dialog, and a NhaMay on every
// commercial building that is a factory, pre-placed, restored or bought.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installFactories(Game& game, Manager& manager);

}  // namespace farmisle
