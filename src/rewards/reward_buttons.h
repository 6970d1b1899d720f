// The HUD's reward buttons, in a column down the left edge under the level star: the daily gift (with a
// badge while today's gift waits), the video rewards and the currency packs. They step aside
// during the tour, whose dialogs refuse to open, and come back when it ends.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class Game;
class DaiLyGift;

class RewardButtons : public Behaviour {
 public:
  static constexpr double kRefresh = 0.5;  // seconds between looks at the tour and the gift

  // Builds the column ("rewardButtons" under "GUI") with the buttons of the dialogs the game has.
  static RewardButtons* build(Game& game);

  Node* btnDaiLyGift = nullptr;
  Node* btnXemVideo = nullptr;
  Node* btnPurchase = nullptr;
  Node* slQua = nullptr;  // the gift's badge

  void start() override;
  void refresh();
};

}  // namespace farmisle
