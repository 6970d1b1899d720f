#include "world/site_panel.h"

#include <algorithm>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/ads/ads_service.h"
#include "platform/game.h"
#include "ui/widgets/widgets.h"
#include "world/dung_vang_xay_nhanh.h"
#include "world/grid_object.h"
#include "world/house_ads_button.h"

namespace farmisle {

Node* mapCanvas(Game& game) {
  Node& overlay = game.scene().overlay();
  if (Node* c = overlay.childNamed(SitePanel::kLayer)) return c;
  // First in the overlay: drawn under the HUD, the dialogs and the notices.
  return overlay.adopt(std::make_unique<Node>(SitePanel::kLayer), 0);
}

Vec2 SitePanel::anchorPoint() const {
  Node* site = node().child(2);
  Node* anchor = site ? site->child(0) : nullptr;
  return anchor ? anchor->worldPosition() : node().worldPosition();
}

void SitePanel::ensure() {
  if (panel) return;
  build();
  place();
}

void SitePanel::build() {
  namespace st = ui::style;
  GridObject* go = node().get<GridObject>();
  Node* p = ui::panel(*mapCanvas(game()), node().name(), {0, 0}, {250, 92});
  p->sprite->corner = 18;
  p->child(0)->sprite->corner = 14;
  // Only its buttons take the pointer: presses on the panel reach the map beneath.
  p->sprite->raycast = false;
  p->child(0)->sprite->raycast = false;
  panel = p;
  bar = ui::fillBar(*p, "thanhxay", {12, 12}, {196, 26});
  ui::LabelStyle timeStyle = ui::counterText();
  timeStyle.size = 18;
  txtTime = ui::label(*p, "txtTime", "", {12, 12}, {190, 26}, timeStyle);
  ui::image(*p, "iconTime", "emoji:23F3", {-100, 12}, {34, 34});
  ui::LabelStyle nameStyle = ui::bodyText();
  nameStyle.bold = true;
  nameStyle.size = 20;
  txtTen = ui::label(*p, "txtTen", "", {0, -24}, {232, 30}, nameStyle);

  // Gold: a coin and the price on a gold button.
  Node* gold = ui::iconButton(*p, "DungVangXayNhanh", "shape:button", {-58, 74}, {108, 48}, nullptr);
  gold->sprite->tint = st::gold;
  gold->sprite->corner = 18;
  Node* gia = gold->addChild("gia");
  ui::image(*gia, "iconCoin", "emoji:1FA99", {-26, 0}, {32, 32});
  ui::LabelStyle priceStyle = ui::counterText();
  priceStyle.size = 22;
  txtGia = ui::label(*gia, "txtGia", "", {16, 0}, {56, 36}, priceStyle);
  auto* dv = gold->add<farmisle::DungVangXayNhanh>();
  dv->building = go;

  // A video: a film on a blue button.
  Node* ads = ui::iconButton(*p, "HouseAdsButton", "shape:button", {58, 74}, {108, 48}, nullptr);
  ads->sprite->tint = st::blue;
  ads->sprite->corner = 18;
  ui::image(*ads, "icon", "emoji:1F3AC", {-20, 0}, {32, 32});
  ui::LabelStyle adStyle = ui::counterText();
  adStyle.size = 18;
  Manager* m = game().the<Manager>();
  ui::setText(*ui::label(*ads, "txtFree", "", {18, 0}, {60, 36}, adStyle),
              m && m->CheckNgonNgu() ? "Miễn phí" : "Free");
  auto* hb = ads->add<farmisle::HouseAdsButton>();
  hb->building = go;

  DungVangXayNhanh = gold;
  HouseAdsButton = ads;
  p->setActive(false);
}

void SitePanel::update(double) { place(); }

void SitePanel::place() {
  if (!panel) return;
  Node* site = node().child(2);
  // The panels step aside while a building is being placed.
  bool on = site && site->shown() && node().shown() && game().store().getInt(keys::move) != 2;
  if (panel->active() != on) panel->setActive(on);
  if (!on) return;
  const Camera& cam = game().camera();
  float k = std::clamp(cam.zoom / kReferenceZoom, 0.55f, 1.15f);
  panel->localScale = {k, k};
  panel->localPosition = cam.worldToScreen(anchorPoint());
  // The video button comes and goes with the video it would play.
  bool ready = rewardedAdLoaded(game().the<AdsService>());
  if (HouseAdsButton && HouseAdsButton->active() != ready) HouseAdsButton->setActive(ready);
}

void SitePanel::onDestroy() {
  if (panel) game().scene().destroy(panel);
  panel = nullptr;
}

}  // namespace farmisle
