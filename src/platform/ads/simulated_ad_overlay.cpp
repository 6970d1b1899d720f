/*
 * Plays one simulated ad as a card built from nodes under the scene's overlay. open builds the
 * tree, then attaches the behaviour that owns the countdown; update advances it, fires the reward
 * and redraws through refresh. The screen leaves either through close or by its nodes being torn
 * down from outside, and closed_ keeps the closed and gone hooks from both reporting it.
 */
#include "platform/ads/simulated_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/game.h"
#include "platform/simulated_screen.h"

namespace farmisle {

namespace {

using simulated::cover;
using simulated::shape;
using simulated::text;

// The network's own look: a dark cover and a cream card, whatever the game around it uses.
constexpr Color kCover{12, 10, 16, 215};
constexpr Color kCardBorder{150, 96, 50, 255};
constexpr Color kCard{255, 248, 228, 255};
constexpr Color kText{84, 52, 24, 255};
constexpr Color kMuted{150, 128, 104, 255};
constexpr Color kBarBack{214, 196, 160, 255};
constexpr Color kBarFill{72, 152, 218, 255};
constexpr Color kButton{224, 86, 66, 255};
constexpr Color kButtonText{255, 255, 255, 255};
constexpr Color kButtonOutline{96, 60, 28, 255};
constexpr double kEpsilon = 1e-6;  // frame times add up to a hair under whole seconds

const char* pictureOf(AdFormat f) {
  switch (f) {
    case AdFormat::Rewarded:
      return "emoji:1F381";  // a gift
    case AdFormat::AppOpen:
      return "emoji:1F3DD";  // an island
    case AdFormat::Interstitial:
      break;
  }
  return "emoji:1F4E3";  // a loudspeaker
}

}  // namespace

SimulatedAdOverlay* SimulatedAdOverlay::open(Game& game, AdFormat format, const std::string& unitId, Timing timing,
                                             Hooks hooks) {
  const bool vi = game.device().language() == "vi";
  Node* root = cover(game.scene().overlay(), "AdOverlay", kCover, kSortingOrder);

  Node* card = shape(*root, "card", "shape:panel", {0, 0}, {760, 470}, kCardBorder, 22);
  shape(*card, "face", "shape:panel", {0, 0}, {750, 460}, kCard, 17);
  text(*card, "txtTitle", vi ? "Quảng cáo" : "Advertisement", {0, -180}, {680, 52}, 36, kText, true);
  Node* pic = card->addChild("imgAd");
  pic->localPosition = {0, -90};
  pic->size = {110, 110};
  pic->spriteRef().picture = pictureOf(format);
  text(*card, "txtAd", vi ? "Quảng cáo thử nghiệm" : "Test advertisement", {0, 0}, {680, 36}, 26, kText);
  text(*card, "txtUnit", unitId, {0, 34}, {680, 26}, 16, kMuted);
  Node* bar = shape(*card, "barTime", "shape:bar", {0, 84}, {560, 22}, kBarBack, 11);
  Node* fill = shape(*bar, "fill", "shape:bar", {0, 0}, {560, 22}, kBarFill, 11);
  fill->sprite->fillMode = FillMode::Horizontal;
  fill->sprite->fill = 0;
  Node* countdown = text(*card, "txtCountdown", "", {0, 124}, {680, 34}, 22, kText);

  Node* btn = shape(*card, "btnCloseAd", "shape:button", {0, 188}, {240, 64}, kButton, 20);
  btn->button.emplace();
  Node* caption = text(*btn, "caption", vi ? "Đóng" : "Close", {0, 0}, {220, 64}, 28, kButtonText, true);
  caption->label->outline = kButtonOutline;

  auto* o = root->add<SimulatedAdOverlay>();
  o->format_ = format;
  o->timing_ = timing;
  o->hooks_ = std::move(hooks);
  o->vietnamese_ = vi;
  o->countdown_ = countdown;
  o->barFill_ = fill;
  o->closeButton_ = btn;
  // The raw pointer lasts as long as the button, because both belong to the tree under root.
  btn->button->action = [o] { o->close(); };
  // Fills the empty countdown label and sets the close button's visibility before the first
  // update.
  o->refresh();
  return o;
}

double SimulatedAdOverlay::waitSeconds() const {
  return format_ == AdFormat::Rewarded ? timing_.rewardAfter : timing_.closableAfter;
}

// Closing a rewarded video early is allowed and merely forfeits the reward, because update stops
// counting once closed_ is set.
bool SimulatedAdOverlay::closable() const {
  return format_ == AdFormat::Rewarded || elapsed_ + kEpsilon >= timing_.closableAfter;
}

void SimulatedAdOverlay::update(double dt) {
  if (closed_) return;
  elapsed_ += dt;
  // The flag goes up before the hook runs, so the reward is reported once. With rewardAfter at 5,
  // an elapsed time of 4.9999995 already counts.
  if (format_ == AdFormat::Rewarded && !rewardGiven_ && elapsed_ + kEpsilon >= timing_.rewardAfter) {
    rewardGiven_ = true;
    if (hooks_.rewardEarned) hooks_.rewardEarned();
  }
  refresh();
}

void SimulatedAdOverlay::refresh() {
  double wait = waitSeconds();
  double left = std::max(0.0, wait - elapsed_);
  // Rounds up, so the count reaches 0 only when the wait is over: a 3 s wait with 0.5 s gone
  // leaves 2.5 and shows 3. Taking off kEpsilon keeps 2.0000001 from showing 3 and matches the
  // tolerance in closable.
  int secs = static_cast<int>(std::ceil(left - kEpsilon));
  // A wait of zero or less shows a full bar instead of being divided by.
  barFill_->sprite->fill = wait > 0 ? static_cast<float>(std::min(1.0, elapsed_ / wait)) : 1.0f;
  closeButton_->setActive(closable());
  std::string n = std::to_string(secs);
  std::string line;
  if (format_ == AdFormat::Rewarded) {
    if (rewardGiven_)
      line = vietnamese_ ? "Bạn đã nhận được phần thưởng!" : "Reward earned!";
    else
      line = vietnamese_ ? "Xem thêm " + n + " giây để nhận thưởng" : "Watch " + n + " more seconds for your reward";
  } else {
    if (secs > 0)
      line = vietnamese_ ? "Bạn có thể đóng sau " + n + " giây" : "You can close this ad in " + n + " s";
    else
      line = vietnamese_ ? "Bạn có thể đóng quảng cáo" : "You can close this ad now";
  }
  countdown_->label->text = line;
}

void SimulatedAdOverlay::close() {
  if (closed_ || !closable()) return;
  // Set before the node is destroyed, so onDestroy does not report gone as well; the hook runs
  // while the overlay still exists.
  closed_ = true;
  if (hooks_.closed) hooks_.closed();
  game().scene().destroy(&node());
}

// Covers removal by other means, such as a parent being destroyed, so the owner of the hooks
// learns the screen is free.
void SimulatedAdOverlay::onDestroy() {
  if (!closed_ && hooks_.gone) hooks_.gone();
}

}  // namespace farmisle
