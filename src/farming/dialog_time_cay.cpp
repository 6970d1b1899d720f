/*
 * Keeps one reusable panel over a growing plot and passes its buttons' actions to that plot. Open
 * records the plot's name in the store and in tenOB, and its position in pos_; update then places
 * the panel again on each frame while it is open. The seconds are not counted here: setTime only
 * draws the values it is handed. Both buttons look the plot up by name when they act, so a name
 * that no longer finds an Odat does nothing.
 */
#include "farming/dialog_time_cay.h"

#include <algorithm>

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "core/tutorial.h"
#include "farming/item_hat_giong_keo.h"
#include "farming/odat.h"
#include "platform/ads/ads_service.h"
#include "platform/game.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kPanel{340, 200};
constexpr float kAbove = 200;  // the panel's middle above the plot, in pixels

}  // namespace

DialogTimeCay* DialogTimeCay::build(Game& game) {
  Node* root = game.scene().overlay().addChild("TimeCayTrong");
  auto* d = root->add<DialogTimeCay>();
  d->registerInstance<DialogTimeCay>(d);
  d->build();
  return d;
}

void DialogTimeCay::build() {
  Node& root = node();
  panel = ui::panel(root, "panel", {0, 0}, kPanel);
  Node& p = *panel;
  ui::LabelStyle name = ui::titleText();
  name.size = 28;
  txtName = ui::label(p, "txtName", "", {24, -66}, {260, 44}, name);
  fill = ui::fillBar(p, "fill", {0, -14}, {290, 34});
  ui::LabelStyle time = ui::counterText();
  time.size = 22;
  txtTime = ui::label(p, "txtTime", "", {0, -14}, {280, 32}, time);
  ui::image(p, "icon", "emoji:23F3", {-130, -66}, {44, 44});
  LonNhanhButton = ui::button(
      p, "LonNhanh", {-78, 56}, {144, 62}, "", [this] { LonNhanh(); }, ui::ButtonStyle::Gold);
  txtCoin = ui::captionOf(*LonNhanhButton);
  txtCoin->setName("txtCoin");
  txtCoin->localPosition = {-18, 0};
  txtCoin->size = {80, 56};
  ui::image(*LonNhanhButton, "imgCoin", "emoji:1FA99", {34, 0}, {40, 40});
  adsButton = ui::button(
      p, "OnAdsButtonClick", {78, 56}, {144, 62}, "Watch", [this] { OnAdsButtonClick(); }, ui::ButtonStyle::Info);
  if (Node* cap = ui::captionOf(*adsButton)) {
    cap->localPosition = {18, 0};
    cap->size = {96, 56};
  }
  ui::image(*adsButton, "imgVideo", "emoji:1F3AC", {-44, 0}, {38, 38});
  panel->setActive(false);
  // Clears a plot name left in the store by an earlier run, since the panel starts closed.
  game().store().setString(keys::chonodat, "a");
}

bool DialogTimeCay::isOpen() const { return panel->active(); }

void DialogTimeCay::Open(Vec2 pos, int idcay, const std::string& name) {
  Game& g = game();
  SaveStore& s = g.store();
  s.setString(keys::chonodat, name);
  panel->setActive(true);
  bool video = rewardedAdLoaded(g.the<AdsService>()) && s.getString(keys::tutorial_start) != "true";
  adsButton->setActive(video);
  // Alone, the gold button takes the middle.
  LonNhanhButton->localPosition = {video ? -78.f : 0.f, 56};
  pos_ = pos;
  place();
  const Content& c = *g.the<const Content>();
  // An index outside the catalogue leaves the name and picture of the previous opening in place.
  if (idcay >= 0 && static_cast<size_t>(idcay) < c.ns.data.size()) {
    const auto& crop = c.ns.data[static_cast<size_t>(idcay)];
    ui::setText(*txtName, localName(g, crop));
    if (Node* icon = panel->childNamed("icon")) ui::setPicture(*icon, crop.iconsanpham);
  }
  tenOB = name;
  if (Tutorial::of(g).running()) return;
  // Drops the close still pending from an earlier opening; otherwise it would shut the panel early
  // for the plot just tapped.
  cancel(hientime);
  HienTIme();
}

void DialogTimeCay::HienTIme() {
  hientime = after(kAutoClose, [this] { Close(); });
}

void DialogTimeCay::Close() {
  game().store().setString(keys::chonodat, "a");
  panel->setActive(false);
  cancel(hientime);
}

// The bar shows the share already grown: 30 seconds left of 120 gives 1 - 0.25 = 0.75. A zero
// timegoc shows a full bar instead of dividing by zero.
void DialogTimeCay::setTime(int time, int timegoc) {
  ui::setText(*txtTime, SavedCountdown::text(time));
  ui::setText(*txtCoin, std::to_string(SavedCountdown::goldPrice(time)));
  ui::setBar(*fill, timegoc != 0 ? 1.0f - static_cast<float>(time) / static_cast<float>(timegoc) : 1.0f);
}

void DialogTimeCay::LonNhanh() {
  if (Node* plot = game().scene().find(tenOB))
    if (auto* o = plot->get<Odat>()) o->dungVang();
}

void DialogTimeCay::OnAdsButtonClick() {
  Game* g = &game();
  // The name is copied because the panel may show another plot by the time the video ends; the
  // reward goes to the plot it was started for.
  std::string name = tenOB;
  showRewardedAd(g->the<AdsService>(), [g, name](bool earned) {
    if (!earned) return;
    if (Node* plot = g->scene().find(name))
      if (auto* o = plot->get<Odat>()) o->OnAdsSuccess();
  });
}

void DialogTimeCay::update(double) {
  if (isOpen()) place();
}

// Over the plot, kept inside the screen while the camera moves.
void DialogTimeCay::place() {
  Vec2 s = game().camera().worldToScreen(pos_);
  // Half the panel plus a 6 pixel margin: 176 across and 106 down. The upper limit adds 70 more,
  // so the panel's middle stays at least 176 below the top edge.
  float hx = kPanel.x / 2 + 6, hy = kPanel.y / 2 + 6;
  s.x = std::clamp(s.x, hx, kScreenWidth - hx);
  s.y = std::clamp(s.y - kAbove, hy + 70, kScreenHeight - hy);
  panel->localPosition = s;
}

}  // namespace farmisle
