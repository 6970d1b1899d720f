/*
 * Shows a garage's request and passes the player's choice back to that garage. Open() stores the
 * garage's name in TenOb, and the later steps find the garage through it. HienThiThongTin() fills
 * in the product, the stock and the reward, and needs TenOb set first for the reward picture. The
 * two buttons leave the decision to NhaGara and close the dialog when it accepts.
 */
#include "trade/dialog_gara.h"

#include "core/content/content.h"
#include "core/keys.h"
#include "platform/game.h"
#include "trade/nha_gara.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{720, 500};

}  // namespace

DialogGara* DialogGara::build(Game& game) {
  auto* d = ui::addDialog<DialogGara>(game, "DialogGara", kWindow);
  d->buildWindow();
  return d;
}

void DialogGara::buildWindow() {
  Node& w = *window;
  addTitle("txtTitle", "Garage");
  ui::LabelStyle wrap = ui::smallText();
  wrap.wrap = true;
  ui::label(w, "txtMoTa", "Help me pack these to the truck and i will bring you something when i get back", {0, -140},
            {620, 60}, wrap);
  ui::closeButton(w, "CLose", [this] { CLose(); });

  Node* want = ui::panel(w, "slot", {-150, 10}, {220, 200}, ui::style::creamDeep);
  icon = ui::image(*want, "icon", "", {0, -22}, {100, 100});
  ui::LabelStyle count = ui::counterText();
  count.size = 30;
  txtSL = ui::label(*want, "txtSL", "", {0, 62}, {190, 44}, count);
  tick = ui::image(*want, "tick", "emoji:2705", {80, -74}, {40, 40});

  ui::image(w, "arrow", "emoji:27A1", {0, 10}, {56, 56});
  Node* reward = ui::panel(w, "reward", {150, 10}, {220, 200}, ui::style::creamDeep);
  iconThuong = ui::image(*reward, "iconThuong", "", {0, -16}, {100, 100});
  ui::label(*reward, "txtThuong", "Your reward", {0, 66}, {200, 36}, ui::smallText());

  // The deliver button and the "Missing Goods" label share one spot; HienThiThongTin() shows one
  // or the other.
  duhang = ui::button(w, "GiaoHang", {-130, 184}, {230, 72}, "Delivery", [this] { GiaoHang(); });
  ui::LabelStyle red = ui::bodyText();
  red.bold = true;
  red.color = kThieu;
  thieuhang = ui::label(w, "thieuhang", "Missing Goods", {-130, 184}, {230, 60}, red);
  Node* gold = ui::goldButton(w, "dungVang", {130, 184}, {200, 72}, [this] { dungVang(); });
  ui::setText(*ui::captionOf(*gold), std::to_string(NhaGara::kVangGiao));
}

// Stores the name and shows the window but fills in nothing; the contents come from
// HienThiThongTin().
void DialogGara::Open(const std::string& name) {
  TenOb = name;
  open();
}

void DialogGara::CLose() {
  game().need<BtnSetting>().click();
  close();
}

// An id outside the product table returns at once, leaving the window with its previous contents.
void DialogGara::HienThiThongTin(int idNlieu, int sl) {
  const Content& c = *game().the<const Content>();
  if (idNlieu < 0 || static_cast<size_t>(idNlieu) >= c.spNhaMay.data.size()) return;
  ui::setPicture(*icon, c.spNhaMay.data[static_cast<size_t>(idNlieu)].iconOpen);
  int stock = game().store().getInt(keys::slvp(idNlieu));
  ui::setText(*txtSL, std::to_string(stock) + "/" + std::to_string(sl));
  // Having exactly the amount asked is enough: 3 of 3 shows "3/3" in green with the button, 2 of 3
  // shows "2/3" in red with the label.
  const bool enough = stock >= sl;
  // The count itself in green or red, on the light outline of every counter.
  txtSL->labelRef().color = enough ? kDu : kThieu;
  txtSL->labelRef().outline = ui::style::textOnButton;
  duhang->setActive(enough);
  tick->setActive(enough);
  thieuhang->setActive(!enough);
  // The reward is read from the garage itself. If the garage is not found, or its reward id is
  // outside the tool table, the old picture stays; the cast makes a negative id too large to pass
  // the test.
  if (Node* g = game().scene().find(TenOb))
    if (auto* garage = g->get<NhaGara>(); garage && static_cast<size_t>(garage->idPhanthuong) < c.oto.data.size())
      ui::setPicture(*iconThuong, c.oto.data[static_cast<size_t>(garage->idPhanthuong)].iconOpen);
}

// The garage is looked up again at the press. When it is gone or returns false, the dialog stays
// open.
void DialogGara::GiaoHang() {
  game().need<BtnSetting>().click();
  if (Node* g = game().scene().find(TenOb))
    if (auto* garage = g->get<NhaGara>(); garage && garage->btnGiaoHang()) close();
}

// Same path as GiaoHang(), with the garage's gold method deciding whether the dialog closes.
void DialogGara::dungVang() {
  game().need<BtnSetting>().click();
  if (Node* g = game().scene().find(TenOb))
    if (auto* garage = g->get<NhaGara>(); garage && garage->btnDungVangGiaoHang()) close();
}

}  // namespace farmisle
