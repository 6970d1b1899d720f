/*
 * Builds the reward dialogs first and the HUD buttons last, since RewardButtons::build makes
 * buttons only for dialogs it finds.
 */
#include "rewards/install_rewards.h"

#include "rewards/dai_ly_gift.h"
#include "rewards/dialog_xem_video.h"
#include "rewards/in_app_purchase.h"
#include "rewards/reward_buttons.h"

namespace farmisle {

void installRewards(Game& game, Manager& /*manager*/) {
  DaiLyGift::build(game);
  DialogXemVideo::build(game);
  In_App_Purchase::build(game);
  RewardButtons::build(game);
}

}  // namespace farmisle
