/*
 * Offers three rewards for watching a video and grants the one that was earned. build() makes the
 * offer cards and a hidden result panel; btnXem() notes the chosen id in idVP and asks for the
 * video, isAdComplete() shows the panel once the answer is true, and btnOK() grants the reward and
 * closes the dialog. The video's answer carries only a bool, so idVP is what links these three
 * steps. The cards and the result panel take picture and amount from the same lookups by id, so
 * they agree.
 */
#include "rewards/dialog_xem_video.h"

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "inventory/stock.h"
#include "platform/ads/ads_service.h"
#include "platform/camera.h"
#include "platform/game.h"
#include "rewards/reward_panel.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{920, 480};
constexpr Vec2 kOffer{250, 300};
// Cards 250 wide at this pitch leave 30 between them; the centres -280, 0 and 280 put the outer
// edges at 405 from the middle, inside the window's half width of 460.
constexpr float kOfferPitch = 280;
constexpr char kXemNhanQua[] = "xemnhanqua";

}  // namespace

DialogXemVideo* DialogXemVideo::build(Game& game) {
  auto* d = ui::addDialog<DialogXemVideo>(game, "DialogXemVideo", kWindow);
  d->addTitle("txtTitle", "Watch a video to get interesting gifts");
  if (Node* t = d->window->childNamed("txtTitle")) t->labelRef().size = 30;
  ui::closeButton(*d->window, "Close", [d] { d->Close(); });
  d->buildOffers();
  d->buildResult();
  return d;
}

void DialogXemVideo::buildOffers() {
  const int ids[] = {kTien, kVang, kOfferTool};
  for (int k = 0; k < 3; ++k) {
    const int id = ids[k];
    Node* card = ui::panel(*window, "offer" + std::to_string(id), {(static_cast<float>(k) - 1) * kOfferPitch, 40},
                           kOffer, ui::style::creamDeep);
    ui::image(*card, "icon", pictureOf(id), {0, -80}, {100, 100});
    ui::LabelStyle nameStyle = ui::bodyText();
    nameStyle.size = 22;
    ui::label(*card, "txtTen", "", {0, -6}, {kOffer.x - 20, 32}, nameStyle)->labelRef().text = nameOf(id);
    ui::LabelStyle amount = ui::titleText();
    amount.size = 32;
    ui::label(*card, "txtSL", "", {0, 34}, {kOffer.x - 20, 44}, amount)->labelRef().text =
        "x" + std::to_string(amountOf(id));
    // The id is captured by value: the loop's own variable is gone by the time the button is
    // pressed.
    Node* b = ui::button(
        *card, "btnXem" + std::to_string(id), {0, 100}, {196, 62}, "Watch", [this, id] { btnXem(id); },
        ui::ButtonStyle::Info);
    // The caption moves left and narrows to leave the button's right end to the play picture.
    if (Node* cap = ui::captionOf(*b)) {
      cap->localPosition = {-20, 0};
      cap->size = {140, 62};
    }
    ui::image(*b, "play", "emoji:25B6", {62, 0}, {34, 34});
  }
}

// The result panel: a dimmer over the dialog holding the reward and its confirmation.
void DialogXemVideo::buildResult() {
  hien = ui::dimmer(node(), "hien");
  RewardPanel r = buildRewardPanel(*hien, "panel", "icon", "txtSL", "btnOK", "Receive gift", [this] { btnOK(); });
  icon = r.icon;
  txtSL = r.amount;
  hien->setActive(false);
}

// The two currency ids are tested before the catalogue is indexed, so 11 and 12 mean money and
// gold here even if the catalogue has entries at those positions. An id outside the catalogue
// gives an empty string.
std::string DialogXemVideo::pictureOf(int id) const {
  if (id == kTien) return money;
  if (id == kVang) return coin;
  const Manager& m = game().need<Manager>();
  if (id < 0 || id >= static_cast<int>(m.content().oto.data.size())) return "";
  return m.content().oto.data[static_cast<size_t>(id)].iconOpen;
}

std::string DialogXemVideo::nameOf(int id) const {
  if (id == kTien) return game().tr("Money");
  if (id == kVang) return game().tr("Gold");
  const Manager& m = game().need<Manager>();
  if (id < 0 || id >= static_cast<int>(m.content().oto.data.size())) return "";
  const auto& tool = m.content().oto.data[static_cast<size_t>(id)];
  return localName(game(), tool);
}

int DialogXemVideo::amountOf(int id) const {
  if (id == kTien) return kAmountTien;
  if (id == kVang) return kAmountVang;
  return 1;
}

void DialogXemVideo::Open() {
  SaveStore& s = game().store();
  if (Tutorial::of(game()).running() || s.getInt(keys::move) != 1) return;
  open();
}

void DialogXemVideo::Close() { close(); }

void DialogXemVideo::btnXem(int id) {
  Game& g = game();
  g.need<BtnSetting>().click();
  idVP = id;
  g.store().setString(keys::xem, kXemNhanQua);
  // The answer may come after a video of several seconds: the dialog is found again then.
  Game* pg = &g;
  showRewardedAd(g.the<AdsService>(), [pg](bool earned) {
    // None when the game closed while the video played.
    if (auto* d = pg->the<DialogXemVideo>()) d->isAdComplete(earned);
  });
  // A video that starts covers this; without one it is the answer.
  g.need<ThongBaoController>().hienCanvas(LoaiKey::xemvideo, 0);
}

void DialogXemVideo::isAdComplete(bool earned) {
  if (!earned) return;
  ui::setPicture(*icon, pictureOf(idVP));
  ui::setText(*txtSL, "x" + std::to_string(amountOf(idVP)));
  hien->setActive(true);
}

void DialogXemVideo::btnOK() {
  Game& g = game();
  Manager& m = g.need<Manager>();
  const bool item = idVP != kTien && idVP != kVang;
  const std::string picture = pictureOf(idVP);
  if (item) {
    if (picture.empty()) return;
    // The one tool goes in even past the capacity: a full warehouse must not keep the panel,
    // which covers every way out, on the screen.
    Stock(g).putInOverCapacity({LoaiKho::vpoto, idVP}, 1);
  }
  g.need<BtnSetting>().thuHoach();
  // The result panel is hidden before the dialog closes, so the next Open() starts on the offers
  // and not on the old reward.
  hien->setActive(false);
  Close();
  // Money and gold are not added here, since they are paid when their icon lands; a tool is
  // already in stock by now.
  const Vec2 from = g.camera().position;
  if (idVP == kTien)
    m.iconFlyUsd(from, kAmountTien);
  else if (idVP == kVang)
    m.iconFlyCoin(from, kAmountVang);
  else
    m.iconFlySanPham(from, 1, picture);
}

}  // namespace farmisle
