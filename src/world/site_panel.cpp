#include "world/site_panel.h"

#include <algorithm>
#include <cmath>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "ui/widgets/widgets.h"
#include "world/dung_vang_xay_nhanh.h"
#include "world/grid_object.h"
#include "world/house_ads_button.h"

namespace farmisle {

namespace {
constexpr float kGoldX = -76;  // the gold button beside the video button
}  // namespace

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
  Node* p = ui::panel(*mapCanvas(game()), node().name(), {0, 0}, kSize);
  p->sprite->corner = 18;
  p->child(0)->sprite->corner = 14;
  // Only its buttons take the pointer: presses on the panel reach the map beneath.
  p->sprite->raycast = false;
  p->child(0)->sprite->raycast = false;
  panel = p;
  bar = ui::fillBar(*p, "thanhxay", {14, kCountdownY}, {188, 26});
  ui::LabelStyle timeStyle = ui::counterText();
  timeStyle.size = 18;
  txtTime = ui::label(*p, "txtTime", "", {14, kCountdownY}, {180, 26}, timeStyle);
  ui::image(*p, "iconTime", "emoji:23F3", {-100, kCountdownY}, {32, 32});
  ui::LabelStyle nameStyle = ui::bodyText();
  nameStyle.bold = true;
  nameStyle.size = 20;
  txtTen = ui::label(*p, "txtTen", "", {0, -38}, {224, 28}, nameStyle);

  // Gold: a coin and the price on a gold button.
  Node* gold = ui::iconButton(*p, "DungVangXayNhanh", "shape:button", {kGoldX, 30}, {96, 40}, nullptr);
  gold->sprite->tint = st::gold;
  gold->sprite->corner = 16;
  Node* gia = gold->addChild("gia");
  ui::image(*gia, "iconCoin", "emoji:1FA99", {-24, 0}, {28, 28});
  ui::LabelStyle priceStyle = ui::counterText();
  priceStyle.size = 20;
  txtGia = ui::label(*gia, "txtGia", "", {16, 0}, {56, 32}, priceStyle);
  auto* dv = gold->add<farmisle::DungVangXayNhanh>();
  dv->building = go;

  // A video: a film on a blue button, wide enough for "Miễn phí" at a readable size with room
  // to spare at its ends.
  Node* ads = ui::iconButton(*p, "HouseAdsButton", "shape:button", {52, 30}, {140, 40}, nullptr);
  ads->sprite->tint = st::blue;
  ads->sprite->corner = 16;
  ui::image(*ads, "icon", "emoji:1F3AC", {-50, 0}, {26, 26});
  ui::LabelStyle adStyle = ui::counterText();
  adStyle.size = 18;
  ui::setText(*ui::label(*ads, "txtFree", "", {14, 0}, {100, 32}, adStyle), game().tr("Free"));
  auto* hb = ads->add<farmisle::HouseAdsButton>();
  hb->building = go;

  DungVangXayNhanh = gold;
  HouseAdsButton = ads;
  p->setActive(false);
}

// Only while the site stands (shown or waiting to be shown) or the panel is on: a finished
// building's panel is not visited again until its site is shown (`resume`).
void SitePanel::update(double) {
  place();
  Node* site = node().child(2);
  if (!panelOn_ && !(site && site->active())) setUpdating(false);
}

void SitePanel::resume() { setUpdating(true); }

void SitePanel::toFront() {
  if (panel && panel->parent()) panel->setSiblingIndex(panel->parent()->childCount() - 1);
}

void SitePanel::place() {
  if (!panel) return;
  Node* site = node().child(2);
  // The panels step aside while a building is being placed.
  bool on = site && site->shown() && node().shown() && game().store().getInt(keys::move) != 2;
  // A finished building's panel stays hidden without working out where it would go.
  if (!on) {
    if (panelOn_) panel->setActive(false);
    panelOn_ = false;
    return;
  }
  const Camera& cam = game().camera();
  float k = std::clamp(cam.zoom / kReferenceZoom, kMinScale, kMaxScale);
  // The panel's lower edge rests on the anchor; where that would reach into the HUD's band,
  // its upper edge hangs from the footprint's lowest corner, under the building.
  const float half = kSize.y / 2 * k;
  Vec2 at = cam.worldToScreen(anchorPoint()) - Vec2{0, half};
  if (at.y - half < kHudBand) at = cam.worldToScreen(node().worldPosition()) + Vec2{0, half + 4};
  on = at.y - half >= kHudBand;
  if (panel->active() != on) panel->setActive(on);
  panelOn_ = on;
  if (!on) return;
  // Where panels meet, the one nearer the viewer (lower on the screen) keeps its face; one
  // behind it shrinks to its countdown, so neither covers the other's name and buttons.
  const bool wasCompact = compact;
  compact = behindAnother(Rect::centred(at, kSize * k), at.y);
  if (compact != wasCompact) showCompact();
  const float scale = compact ? k * kCompactScale : k;
  panel->localScale = {scale, scale};
  panel->localPosition = at;
  if (txtTen) txtTen->setActive(!compact);
  if (DungVangXayNhanh) DungVangXayNhanh->setActive(!compact);
  // The video button comes and goes with the video it would play; gold alone stands centred.
  auto* hb = HouseAdsButton ? HouseAdsButton->get<farmisle::HouseAdsButton>() : nullptr;
  bool ready = !compact && hb && hb->videoReady();
  if (HouseAdsButton && HouseAdsButton->active() != ready) HouseAdsButton->setActive(ready);
  if (DungVangXayNhanh) DungVangXayNhanh->localPosition.x = ready ? kGoldX : 0.f;
}

// Compact: a short strip with the countdown alone, drawn behind the panel it meets.
void SitePanel::showCompact() {
  const float h = compact ? kCompactHeight : kSize.y, dy = compact ? 0.f : kCountdownY;
  const float border = panel->size.y - panel->child(0)->size.y;
  panel->size.y = h;
  panel->child(0)->size.y = h - border;
  for (Node* n : {bar, txtTime, panel->childNamed("iconTime")})
    if (n) n->localPosition.y = dy;
  if (compact) panel->setSiblingIndex(0);
}

bool SitePanel::behindAnother(Rect mine, float y) const {
  for (const auto& child : panel->parent()->children()) {
    const Node* other = child.get();
    if (other == panel || other->destroyed() || !other->active() || !other->childNamed("txtTime")) continue;
    // Each at its full size, whatever it shows now, so the choice does not flicker.
    const float s = std::fabs(other->localScale.x) / (other->childNamed("txtTen")->active() ? 1.f : kCompactScale);
    const Rect r = Rect::centred(other->localPosition, kSize * s);
    const bool meet = mine.x < r.x + r.w && r.x < mine.x + mine.w && mine.y < r.y + r.h && r.y < mine.y + mine.h;
    const bool nearer = other->localPosition.y > y || (other->localPosition.y == y && other->name() > panel->name());
    if (meet && nearer) return true;
  }
  return false;
}

void SitePanel::onDestroy() {
  if (panel) game().scene().destroy(panel);
  panel = nullptr;
}

}  // namespace farmisle
