/*
 * Builds the shop's front dialog, whose five tabs each lead to a ShopPanel, and the HUD button
 * that opens it. ChonShop swaps the dialog for a panel and DongShop comes back through Open. The
 * balances and the badge counts live in the save and are copied into the labels when the dialog
 * opens. The panels' checkSL runs before the counts are read, both in Open and in checkLenCap.
 */
#include "shop/dialog_shop.h"

#include <string>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "shop/shop_panel.h"
#include "shop/shop_tour.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// One tab of the dialog: the category its panel sells, the text under the picture and the picture
// itself.
struct Tab {
  BuildingCategory category;
  const char* caption;
  const char* picture;
};

// The row number is the tab's number in ChonShop and `tabBadges`, and `mangShop` is filled by each
// panel's own index, so the two orders must agree. TrangTri has to stay last: the loops over the
// first four tabs leave it out of the badge counts.
constexpr Tab kTabs[] = {
    {BuildingCategory::NhaDan, "House", "emoji:1F3E0"},
    {BuildingCategory::NhaCongDong, "Community house", "emoji:1F3EB"},
    {BuildingCategory::NhaThuongMai, "Commercial House", "emoji:1F3ED"},
    {BuildingCategory::NhaDacBiet, "Special house", "emoji:1F6E0"},
    {BuildingCategory::TrangTri, "Decorate", "emoji:1F333"},
};

bool tutorialStart(const SaveStore& s) { return s.getString(keys::tutorial_start) == "true"; }

// A counter box: a picture and a figure on a cream pill.
constexpr Vec2 kCounterSize{190, 52};

// Returns the label rather than the box, so the caller can keep it and write the figure later; it
// is empty until then.
Node* counter(Node& parent, const char* name, const char* picture, Vec2 pos) {
  Node* box = ui::panel(parent, std::string(name) + "Box", pos, kCounterSize, ui::style::creamDeep);
  box->sprite->corner = 26;
  // Taken before the icon is added, so this child is one that ui::panel made; its smaller corner
  // fits inside the box's 26.
  box->child(0)->sprite->corner = 21;
  ui::image(*box, "icon", picture, {-70, 0}, {40, 40});
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  return ui::label(*box, name, "", {18, 1}, {130, 40}, ls);
}

}  // namespace

void DialogShop::addCounters(Node& w, Node*& txtCoin, Node*& txtUsd) {
  // The close button reaches about 72 px in from the right edge (inside the panels' corner);
  // the title's row is 44 px down.
  const float half = w.size.x / 2, y = -w.size.y / 2 + 44;
  // Measured to the box's middle: 90 + 95 = 185. In a window 1040 wide the boxes sit at x -335 and
  // 335, and their outer edges stay 90 px inside the window.
  const float inset = 90 + kCounterSize.x / 2;
  txtCoin = counter(w, "txtCoin", "emoji:1FA99", {-half + inset, y});
  txtUsd = counter(w, "txtUsd", "emoji:1F4B5", {half - inset, y});
}

// The callbacks hold the bare pointer `d`, the one on the HUD button included, so the dialog must
// live as long as they can run. The panels are built before that button, because Open uses
// `mangShop` without a null check.
DialogShop* DialogShop::build(Game& game, Manager& m) {
  auto* d = ui::addDialog<DialogShop>(game, "DialogShop", {1040, 430});
  d->registerInstance<ShopBadges>(d);
  Node& w = *d->window;

  // The five tabs first, so they are the window's children 1 to 5.
  for (int i = 0; i < 5; ++i) {
    const Tab& t = kTabs[i];
    Node* tab = ui::button(
        w, "ChonShop" + std::to_string(i), ui::inRow(i, 5, 202, {0, 30}), {182, 250}, t.caption,
        [d, i] { d->ChonShop(i); }, ui::ButtonStyle::Plain);
    tab->sprite->tint = ui::style::creamDeep;
    if (Node* cap = ui::captionOf(*tab)) {
      cap->localPosition = {0, 84};
      cap->size = {168, 64};
      cap->labelRef().size = 22;
      cap->label->wrap = true;
    }
    ui::image(*tab, "icon", t.picture, {0, -24}, {120, 120});
    // Only a category with a count key in the save gets a badge; for the others the entry is left
    // as it was, which is why Open tests it.
    if (auto key = keys::slicon(t.category)) d->tabBadges[static_cast<size_t>(i)] = ui::badge(*tab, *key, {70, -104});
  }
  d->addTitle("txtTitle", "Shop");
  addCounters(w, d->txtCoin, d->txtUsd);
  d->btnExit = ui::closeButton(w, "Close", [d] { d->Close(); });

  for (const Tab& t : kTabs) {
    ShopPanel* p = ShopPanel::build(game, *d, t.category);
    d->mangShop[static_cast<size_t>(p->index)] = p;
  }

  // The shop's button on the HUD, with the badge of everything new.
  Node* gui = game.scene().find("GUI");
  Node& hud = gui ? *gui : game.scene().overlay();
  Node* btn = ui::iconButton(hud, "btnShop", "shape:circle", {82, 638}, {112, 112}, [d] { d->Open(); });
  btn->sprite->tint = ui::style::gold;
  // Shopping bags: the market building has the convenience store's picture.
  ui::image(*btn, "icon", "emoji:1F6CD", {0, -4}, {72, 72});
  d->slNew = ui::badge(*btn, "slNew", {40, -40});
  (void)m;

  // The panels build their rows at once; the badges are counted a second after the start.
  d->after(kFirstCount, [d] { d->checkLenCap(); });
  return d;
}

void DialogShop::Open() {
  SaveStore& s = game().store();
  if (btnExit) btnExit->setActive(!tutorialStart(s));
  // `move` is 1 while the map is free; in road mode, for instance, it is 2 and the shop stays
  // shut. The close button above is updated even then.
  if (s.getInt(keys::move) != 1) return;
  game().need<BtnSetting>().click();
  // During the tour the shop opens only where the hand points at its button.
  Tutorial& tour = Tutorial::of(game());
  // If the tour refuses, only the opening is skipped: the counts and balances below are still
  // refreshed.
  if (!tour.running() || tour.complete(tour::kShopButtonSteps)) open();
  for (int i = 0; i < 4; ++i) mangShop[static_cast<size_t>(i)]->checkSL();
  for (int i = 0; i < 4; ++i) {
    Node* b = tabBadges[static_cast<size_t>(i)];
    auto key = keys::slicon(kTabs[i].category);
    if (b && key) ui::setBadge(*b, s.getInt(*key));
  }
  if (txtCoin) ui::setText(*txtCoin, std::to_string(s.getInt(keys::coin)));
  if (txtUsd) ui::setText(*txtUsd, std::to_string(s.getInt(keys::usd)));
}

// Opens without Open's test of `move` or of the tour's step, and takes the close button away so
// the player cannot leave by it.
void DialogShop::tourOpen() {
  if (btnExit) btnExit->setActive(false);
  if (!isOpen()) open();
}

void DialogShop::Close() {
  game().need<BtnSetting>().click();
  close();
}

// The panel opens before the dialog closes, then the tour is told which category was chosen. The
// panel has balance labels of its own, so they are filled here from the save.
void DialogShop::ChonShop(int i) {
  if (i < 0 || i >= 5) return;
  SaveStore& s = game().store();
  game().need<BtnSetting>().click2();
  ShopPanel* p = mangShop[static_cast<size_t>(i)];
  p->Open();
  p->checkHien();
  Close();
  game().need<Manager>().LockCam();
  shop_tour::completeTab(Tutorial::of(game()), p->category);
  if (p->txtCoin) ui::setText(*p->txtCoin, std::to_string(s.getInt(keys::coin)));
  if (p->txtUsd) ui::setText(*p->txtUsd, std::to_string(s.getInt(keys::usd)));
}

// Going back passes through Open and its conditions: if `move` is not 1 by then, the panel closes
// and the dialog does not return.
void DialogShop::DongShop(int i) {
  if (i < 0 || i >= 5) return;
  game().need<BtnSetting>().click2();
  mangShop[static_cast<size_t>(i)]->Close();
  Open();
}

// The HUD badge shows the sum of the four counts: 2, 0, 1 and 3 new give 6.
void DialogShop::slIcon() {
  const SaveStore& s = game().store();
  int sum = s.getInt(keys::sliconcongdong) + s.getInt(keys::sliconnhadan) + s.getInt(keys::sliconthuongmai) +
            s.getInt(keys::slicondacbiet);
  if (slNew) ui::setBadge(*slNew, sum);
}

void DialogShop::checkLenCap() {
  // The panels go first so that slIcon sums the counts after their checkSL has run.
  for (int i = 0; i < 4; ++i)
    if (ShopPanel* p = mangShop[static_cast<size_t>(i)]) p->checkSL();
  slIcon();
}

}  // namespace farmisle
