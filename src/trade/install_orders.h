// Residents' orders on the play scene: the order dialog, and a NhaDan on every residential
// house, restored or bought.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installOrders(Game& game, Manager& manager);

}  // namespace farmisle
