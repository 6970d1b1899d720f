/*
 * Builds the window for buying a parcel of land and runs its two ways to pay. Open keeps the name
 * of the parcel's node and refreshes the cards from the save, comparing have with need through
 * land_rules. Money and tools go through btnMoRong, gold through btnDungVang; both charge first
 * and open the stored parcel only when the purchase was not refused. buildWindow must run before a
 * refresh, which writes to the labels it creates.
 */
#include "world/dialog_mo_rong_dat.h"

#include "core/content/content.h"
#include "core/content/local_name.h"
#include "core/keys.h"
#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"
#include "world/land_rules.h"
#include "world/odat_mo_rong.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{800, 540};
// Centres are 180 apart for cards 160 wide, leaving gaps of 20. The outer edges fall at 350 either
// side, inside the window's half width of 400.
constexpr float kCardX[4] = {-270, -90, 90, 270};
constexpr Vec2 kCard{160, 190};

}  // namespace

DialogMoRongDat* DialogMoRongDat::build(Game& game) {
  auto* d = ui::addDialog<DialogMoRongDat>(game, "DialogMoRongDat", kWindow);
  d->buildWindow();
  return d;
}

void DialogMoRongDat::buildWindow() {
  Node& w = *window;
  addTitle("txtTitle", "Purchase Expansion");
  ui::label(w, "txtMoTa", "Expand your buildable area", {0, -160}, {640, 36}, ui::smallText());
  ui::closeButton(w, "Close", [this] { Close(); });

  const Content& c = *game().the<const Content>();
  struct CardSpec {
    std::string icon, name;
    Node** label;
    const char* labelName;
  };
  auto tool = [&](int id) -> const DataVPOto::VPOTO& { return c.oto.data.at(static_cast<size_t>(id)); };
  // The order must match needs(), which pairs label k with rule k, and the press handler below,
  // which tests rule k for card k. `label` points at the dialog's own field so that the loop can
  // fill it.
  const CardSpec cards[4] = {
      {"emoji:1F4B5", game().tr("Money"), &txtTien, "txtTien"},
      {tool(kXeng).iconOpen, localName(game(), tool(kXeng)), &txtXeng, "txtXeng"},
      {tool(kBoCao).iconOpen, localName(game(), tool(kBoCao)), &txtBoCao, "txtBoCao"},
      {tool(kXeDay).iconOpen, localName(game(), tool(kXeDay)), &txtXeDay, "txtXeDay"},
  };
  for (int k = 0; k < 4; ++k) {
    const CardSpec& s = cards[k];
    // The card is pressed as a whole: a missing requirement says so.
    Node* card = ui::button(
        w, "yeuCau" + std::to_string(k), {kCardX[k], -20}, kCard, "",
        [this, k] {
          if (!land_rules::met(game().store(), land_rules::needs()[static_cast<size_t>(k)])) khongdunlieu();
        },
        ui::ButtonStyle::Plain);
    card->sprite->tint = ui::style::creamDeep;
    ui::image(*card, "icon", s.icon, {0, -42}, {76, 76});
    ui::LabelStyle nameStyle = ui::smallText();
    ui::setText(*ui::label(*card, "txtTen", "", {0, 16}, {150, 28}, nameStyle), s.name);
    ui::LabelStyle count = ui::counterText();
    count.size = 26;
    Node* lbl = ui::label(*card, s.labelName, "", {0, 58}, {150, 38}, count);
    // Must stay the label's first child, since setThongTin reaches it as child(0). Its offset
    // counts from the label, so in the card it stands at y 58 - 118 = -60, beside the icon.
    ui::image(*lbl, "tick", "emoji:2705", {56, -118}, {40, 40});
    *s.label = lbl;
  }

  DuVp = ui::panel(w, "DuVp", {0, 170}, {420, 110}, ui::style::creamDeep);
  ui::button(*DuVp, "btnMoRong", {0, 0}, {240, 72}, "Buy", [this] { btnMoRong(); });

  ThieuVP = ui::panel(w, "ThieuVP", {0, 170}, {560, 110}, ui::style::creamDeep);
  ui::label(*ThieuVP, "txtThieu", "Missing material", {-120, 0}, {270, 60}, ui::bodyText());
  Node* gold = ui::goldButton(
      *ThieuVP, "btnDungVang", {150, 0}, {200, 72}, [this] { btnDungVang(); }, "txtCoin");
  txtCoin = gold->childNamed("txtCoin");
}

std::array<DialogMoRongDat::Need, 4> DialogMoRongDat::needs() const {
  const auto rules = land_rules::needs();
  Node* const labels[4] = {txtTien, txtXeng, txtBoCao, txtXeDay};
  std::array<Need, 4> out;
  for (size_t k = 0; k < out.size(); ++k) out[k] = {rules[k], labels[k]};
  return out;
}

// The name must be that of the parcel's node in the scene: unlockParcel searches for it once the
// purchase has gone through.
void DialogMoRongDat::Open(const std::string& name) {
  game().need<BtnSetting>().click();
  tenOB = name;
  open();
  setThongTin();
}

void DialogMoRongDat::Close() {
  game().need<BtnSetting>().click();
  close();
}

void DialogMoRongDat::setThongTin() {
  SaveStore& s = game().store();
  slCoin = land_rules::goldPrice(s);
  bool money = true, moneyShort = false, toolsShort = false;
  // `money` is true only on the first pass, so the money rule has to come first. With money at
  // 50/80 and one tool at 0/1, both flags end up set and the gold panel reads "Missing money and
  // material".
  for (const Need& n : needs()) {
    int32_t have = s.getInt(n.rule.haveKey), need = s.getInt(n.rule.needKey);
    ui::setText(*n.label, std::to_string(have) + "/" + std::to_string(need));
    const bool met = land_rules::met(s, n.rule);
    n.label->labelRef().outline = met ? kDu : kThieu;
    if (Node* tick = n.label->child(0)) tick->setActive(met);
    if (!met) (money ? moneyShort : toolsShort) = true;
    money = false;
  }
  // The panel names what is short: money alone is not "material".
  if (slCoin != 0)
    ui::setText(*ThieuVP->childNamed("txtThieu"), game().tr(moneyShort && toolsShort ? "Missing money and material"
                                                            : moneyShort             ? "Missing money"
                                                                                     : "Missing material"));
  // A result from canBuy is a refusal, hence the negation. The gold panel goes by the price
  // instead, zero meaning there is nothing to make up. Both panels are centred on the same point
  // of the window.
  DuVp->setActive(!land_rules::canBuy(s));
  ThieuVP->setActive(slCoin != 0);
  ui::setText(*txtCoin, std::to_string(slCoin));
}

void DialogMoRongDat::unlockParcel() {
  if (Node* p = game().scene().find(tenOB))
    if (auto* o = p->get<OdatMoRong>()) o->MoKhoa();
  Close();
}

void DialogMoRongDat::btnMoRong() {
  game().need<BtnSetting>().click();
  if (land_rules::buy(game())) return;  // a short requirement's card says which
  unlockParcel();
  game().need<BtnSetting>().hoanthanhdonhang();
}

void DialogMoRongDat::btnDungVang() {
  game().need<BtnSetting>().click();
  // Only the game is passed, not the slCoin shown on the button. A refusal is shown here because
  // no card stands for gold.
  if (auto refused = land_rules::buyWithGold(game())) return showRefusal(game(), *refused);
  unlockParcel();
  game().need<BtnSetting>().hoanthanhdonhang();
}

void DialogMoRongDat::khongdunlieu() { game().need<ThongBaoController>().hienCanvas(LoaiKey::khongduvp, 0); }

}  // namespace farmisle
