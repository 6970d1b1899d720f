// Puts the warehouse into the play scene: its dialog (with the HUD's storage counter), the tap
// on the building "NhaKho", and the fan on the building's view.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installWarehouse(Game& game, Manager& manager);

}  // namespace farmisle
