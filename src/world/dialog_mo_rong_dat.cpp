#include "world/dialog_mo_rong_dat.h"

#include "core/feature_hooks.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/vietnamese.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"
#include "world/odat_mo_rong.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{800, 540};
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
  const bool vi = isVietnamese(game().device());
  struct CardSpec {
    std::string icon, name;
    Node** label;
    const char* labelName;
  };
  auto tool = [&](int id) -> const DataVPOto::VPOTO& { return c.oto.data.at(static_cast<size_t>(id)); };
  const CardSpec cards[4] = {
      {"emoji:1F4B5", game().tr("Money"), &txtTien, "txtTien"},
      {tool(kXeng).iconOpen, vi ? tool(kXeng).ten : tool(kXeng).name, &txtXeng, "txtXeng"},
      {tool(kBoCao).iconOpen, vi ? tool(kBoCao).ten : tool(kBoCao).name, &txtBoCao, "txtBoCao"},
      {tool(kXeDay).iconOpen, vi ? tool(kXeDay).ten : tool(kXeDay).name, &txtXeDay, "txtXeDay"},
  };
  for (int k = 0; k < 4; ++k) {
    const CardSpec& s = cards[k];
    // The card is pressed as a whole: a missing requirement says so.
    Node* card = ui::button(
        w, "yeuCau" + std::to_string(k), {kCardX[k], -20}, kCard, "",
        [this, k] {
          const auto all = needs();
          const Need& n = all[static_cast<size_t>(k)];
          if (game().store().getInt(n.haveKey) < game().store().getInt(n.needKey)) khongdunlieu();
        },
        ui::ButtonStyle::Plain);
    card->sprite->tint = ui::style::creamDeep;
    ui::image(*card, "icon", s.icon, {0, -42}, {76, 76});
    ui::LabelStyle nameStyle = ui::smallText();
    ui::setText(*ui::label(*card, "txtTen", "", {0, 16}, {150, 28}, nameStyle), s.name);
    ui::LabelStyle count = ui::counterText();
    count.size = 26;
    Node* lbl = ui::label(*card, s.labelName, "", {0, 58}, {150, 38}, count);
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
  static const std::string xeng = keys::slvpoto(kXeng), boCao = keys::slvpoto(kBoCao), xeDay = keys::slvpoto(kXeDay);
  return {{{keys::usd, keys::sltienmodat, txtTien},
           {xeng.c_str(), keys::slxengmodat, txtXeng},
           {boCao.c_str(), keys::slbocaomodat, txtBoCao},
           {xeDay.c_str(), keys::slxedaymodat, txtXeDay}}};
}

void DialogMoRongDat::Open(const std::string& name) {
  if (auto* b = game().the<BtnSetting>()) b->click();
  tenOB = name;
  open();
  setThongTin();
}

void DialogMoRongDat::Close() {
  if (auto* b = game().the<BtnSetting>()) b->click();
  close();
}

void DialogMoRongDat::setThongTin() {
  SaveStore& s = game().store();
  slCoin = 0;
  bool money = true, moneyShort = false, toolsShort = false;
  for (const Need& n : needs()) {
    int32_t have = s.getInt(n.haveKey), need = s.getInt(n.needKey);
    ui::setText(*n.label, std::to_string(have) + "/" + std::to_string(need));
    const bool met = have >= need;
    n.label->labelRef().outline = met ? kDu : kThieu;
    if (Node* tick = n.label->child(0)) tick->setActive(met);
    // Money short by any amount costs 1 gold; each missing tool 2.
    if (!met) slCoin += money ? 1 : 2 * (need - have);
    if (!met) (money ? moneyShort : toolsShort) = true;
    money = false;
  }
  // The panel names what is short: money alone is not "material".
  if (slCoin != 0)
    ui::setText(*ThieuVP->childNamed("txtThieu"), game().tr(moneyShort && toolsShort ? "Missing money and material"
                                                            : moneyShort             ? "Missing money"
                                                                                     : "Missing material"));
  DuVp->setActive(slCoin == 0);
  ThieuVP->setActive(slCoin != 0);
  ui::setText(*txtCoin, std::to_string(slCoin));
}

void DialogMoRongDat::raiseNeeds() {
  SaveStore& s = game().store();
  for (const char* k : {keys::slxengmodat, keys::slbocaomodat, keys::slxedaymodat})
    s.setInt(k, s.getInt(k) + game().random().range(0, 2));
}

void DialogMoRongDat::btnMoRong() {
  if (auto* b = game().the<BtnSetting>()) b->click();
  SaveStore& s = game().store();
  for (const Need& n : needs())
    if (s.getInt(n.haveKey) < s.getInt(n.needKey)) return;
  Manager& m = *game().the<Manager>();
  m.TangUsd(-s.getInt(keys::sltienmodat));
  game().need<WarehouseTools>().takeOutTools({{kXeng, s.getInt(keys::slxengmodat)},
                                              {kBoCao, s.getInt(keys::slbocaomodat)},
                                              {kXeDay, s.getInt(keys::slxedaymodat)}});
  raiseNeeds();
  s.setInt(keys::sltienmodat, s.getInt(keys::sltienmodat) + kTangGia);
  if (Node* p = game().scene().find(tenOB))
    if (auto* o = p->get<OdatMoRong>()) o->MoKhoa();
  Close();
  m.checkDonHang();
  if (auto* b = game().the<BtnSetting>()) b->hoanthanhdonhang();
}

void DialogMoRongDat::btnDungVang() {
  if (auto* b = game().the<BtnSetting>()) b->click();
  // Nothing missing: the buy button is the way.
  if (slCoin <= 0) return;
  if (auto refused = game().need<Manager>().accounts().spend(Currency::Coin, slCoin)) {
    if (auto* tb = game().the<ThongBaoController>()) tb->hienCanvas(*refused, 0);
    return;
  }
  raiseNeeds();
  if (Node* p = game().scene().find(tenOB))
    if (auto* o = p->get<OdatMoRong>()) o->MoKhoa();
  Close();
  if (auto* b = game().the<BtnSetting>()) b->hoanthanhdonhang();
}

void DialogMoRongDat::khongdunlieu() {
  if (auto* tb = game().the<ThongBaoController>()) tb->hienCanvas(LoaiKey::khongduvp, 0);
}

}  // namespace farmisle
