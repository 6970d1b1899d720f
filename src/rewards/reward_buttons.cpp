/*
 * Builds the column of reward buttons and keeps it in step with the game. build() needs the gift
 * and video dialogs to be registered already, and adds the purchase button only if In_App_Purchase
 * exists by then. After start(), refresh() polls the tour and the gift twice a second, so no other
 * code has to report a change.
 */
#include "rewards/reward_buttons.h"

#include "core/keys.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "rewards/dai_ly_gift.h"
#include "rewards/dialog_xem_video.h"
#include "rewards/in_app_purchase.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr float kX = 60;  // down the left edge, under the level star
constexpr float kTop = 140;
// Buttons 80 high at this pitch leave 12 between them: they sit at 0, 92 and 184 within the
// column.
constexpr float kPitch = 92;
constexpr Vec2 kSize{80, 80};

Node* roundButton(Node& column, const char* name, float y, Color tint, const char* picture,
                  std::function<void()> action) {
  Node* b = ui::iconButton(column, name, "shape:circle", {0, y}, kSize, std::move(action));
  b->sprite->tint = tint;
  ui::image(*b, "icon", picture, {0, -2}, {54, 54});
  return b;
}

}  // namespace

RewardButtons* RewardButtons::build(Game& game) {
  Node* gui = game.scene().find("GUI");
  Node& hud = gui ? *gui : game.scene().overlay();
  Node* column = hud.addChild("rewardButtons");
  column->localPosition = {kX, kTop};
  auto* r = column->add<RewardButtons>();
  float y = 0;
  auto* gift = &game.need<DaiLyGift>();
  r->btnDaiLyGift = roundButton(*column, "btnDaiLyGift", y, ui::style::red, "emoji:1F381", [gift] { gift->Open(); });
  r->slQua = ui::badge(*r->btnDaiLyGift, "slQua", {28, -28});
  y += kPitch;
  auto* video = &game.need<DialogXemVideo>();
  r->btnXemVideo = roundButton(*column, "btnXemVideo", y, ui::style::blue, "emoji:1F3AC", [video] { video->Open(); });
  y += kPitch;
  // No purchase button without a store to buy from.
  if (auto* packs = game.the<In_App_Purchase>()) {
    r->btnPurchase = roundButton(*column, "btnPurchase", y, ui::style::gold, "emoji:1F4B0", [packs] { packs->Open(); });
    y += kPitch;
  }
  return r;
}

void RewardButtons::start() {
  // Runs before the first refresh, so the badge is set from the state this leaves.
  game().need<DaiLyGift>().onSceneStart();
  refresh();
  every(kRefresh, [this] { refresh(); });
}

void RewardButtons::refresh() {
  const bool tour = Tutorial::of(game()).running();
  // btnPurchase stays null in a game without packs, hence the check.
  for (Node* b : {btnDaiLyGift, btnXemVideo, btnPurchase})
    if (b) b->setActive(!tour);
  if (slQua) ui::setBadge(*slQua, game().need<DaiLyGift>().claimedToday() ? 0 : 1);
}

}  // namespace farmisle
