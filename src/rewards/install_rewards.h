// The rewards of the play scene: the daily gift, the video rewards, the currency packs and
// the HUD's reward buttons.
#pragma once

namespace farmisle {

class Game;
class Manager;

void installRewards(Game& game, Manager& manager);

}  // namespace farmisle
