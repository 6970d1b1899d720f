/*
 * Runs the warehouse window: a tabbed grid of stored items, the load counter, a sale panel and a
 * capacity upgrade panel. build makes one row for each item in the warehouse order and binds them
 * all to the one sale panel; after that, tabs only show, hide and rearrange the same rows. The
 * load and capacity live in the save, and the counters here and on the HUD are texts rewritten
 * from it, also on each stock change signal. Upgrades are decided and carried out by
 * warehouse_rules, while this code shows the result and reports steps to the tutorial, which also
 * restricts when the window may close.
 */
#include "inventory/dialog_nha_kho.h"

#include <algorithm>
#include <optional>

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "inventory/item_kho.h"
#include "inventory/stock.h"
#include "inventory/warehouse_rules.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/style.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1000, 620};
constexpr Vec2 kCell{120, 136};
constexpr int kColumns = 7;
// Ten more than a cell's width, which leaves a gap of 10. Seven columns take 6 * 130 + 120 = 900,
// inside the list's width of 940, so a change to the cell, pitch or column count must keep that
// sum in range.
constexpr float kCellPitch = 130;
constexpr Vec2 kListSize{940, 330};
constexpr Vec2 kListCentre{0, 24};
constexpr Vec2 kSalePanel{620, 440};
// A text 360 wide around 95 runs from -85 to 275: clear of the icon, which ends at -110, and
// inside the panel's right edge at 310.
constexpr float kSaleText = 95;  // the middle of the sale panel's text column
constexpr Vec2 kUpgradePanel{700, 480};

// A full-screen dimmer that holds one panel over the dialog (parts 2 and 3).
Node* overlayPanel(Node& root, const std::string& name, const std::string& panelName, Vec2 size) {
  // The panel is the dimmer's first child, and build reaches it as child(0), so nothing may be
  // added to the dimmer before it. It starts hidden.
  Node* n = ui::dimmer(root, name);
  ui::panel(*n, panelName, {0, 0}, size);
  n->setActive(false);
  return n;
}

// One row: a cream well with the item's picture and its stock.
void buildRow(Node& row) {
  row.size = kCell;
  Sprite& s = row.spriteRef();
  s.picture = "shape:panel";
  s.tint = ui::style::creamDeep;
  s.corner = 16;
  // The icon has to stay the first child, because sinhItem sets the item's picture on child(0).
  ui::image(row, "icon", "", {0, -14}, {84, 84});
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  ui::label(row, "count", "", {0, 46}, {110, 34}, ls);
  // An empty button only makes the row tappable; sinhItem gives each spawned row its action.
  row.button.emplace();
}

}  // namespace

// ---- building -------------------------------------------------------------------------------

DialogNhaKho* DialogNhaKho::build(Game& game) {
  auto* d = ui::addDialog<DialogNhaKho>(game, "DialogKho", kWindow);
  // Other code can reach the dialog through these two interfaces without knowing its class.
  d->registerInstance<WarehouseCounter>(d);
  d->registerInstance<WarehouseTools>(d);
  // Stock changes made elsewhere refresh the counters through this signal. There may be no signal
  // to connect to, hence the test.
  if (Signal<ItemRef>* changed = Stock::changed(game)) d->keep(changed->connect([d](ItemRef) { d->writeCounters(); }));
  d->build();
  return d;
}

void DialogNhaKho::build() {
  Game& g = game();
  Node& root = node();
  Node& w = *window;
  addTitle("txtTitle", "Ware house");
  // The window reaches up to the HUD: the cross stands inside it, off the storage counter.
  btnExit = ui::closeButton(
      w, "Close", [this] { Close(); }, true);

  // The four tabs, titled by language.
  for (int i = 0; i < 4; ++i) {
    Node* tab = ui::button(
        w, "chonShop" + std::to_string(i), ui::inRow(i, 4, 230, ui::atTop(kWindow, 114)), {210, 58}, "",
        [this, i] { chonShop(i); }, ui::ButtonStyle::Plain);
    if (Node* cap = ui::captionOf(*tab))
      ui::setText(*cap, localText(g, vni[static_cast<size_t>(i)], eng[static_cast<size_t>(i)]));
    // Kept so that chonShop can tint the chosen tab; the index must match the tab number passed to
    // it.
    mangButton[static_cast<size_t>(i)] = tab;
  }

  // The load, with the warehouse icon before it.
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  ls.size = 28;
  ls.align = TextAlign::Left;
  txtslkho = ui::label(w, "txtslkho", "", ui::atBottom(kWindow, 54, -250), {260, 48}, ls);
  ui::image(*txtslkho, "icon", "emoji:1F4E6", {-170, 0}, {56, 56});

  // The list: rows in a grid of lines that scroll up and down.
  scroll = ui::ScrollList::create(w, "scroll", kListCentre, kListSize, ui::ScrollList::Axis::Vertical,
                                  {kListSize.x, kCell.y}, 10);
  content = scroll->content;
  Node* up = ui::button(
      w, "OpenDialogNangCapKho", ui::atBottom(kWindow, 54, 290), {280, 66}, "Upgrade",
      [this] { OpenDialogNangCapKho(); }, ui::ButtonStyle::Gold);
  (void)up;
  ui::LabelStyle empty = ui::bodyText();
  empty.color = ui::style::textFaint;
  txtTrong = ui::label(w, "txtTrong", "", kListCentre, {700, 60}, empty);
  holder_ = w.addChild("rows");
  holder_->setActive(false);

  // Child 2: the sale panel.
  dialogBan = overlayPanel(root, "dialogBan", "banPanel", kSalePanel);
  Node& ban = *dialogBan->child(0);
  Node* saleIcon = ui::image(ban, "icon", "", {-185, -60}, {150, 150});
  ui::LabelStyle nameStyle = ui::titleText();
  nameStyle.size = 30;
  nameStyle.align = TextAlign::Left;
  Node* saleName = ui::label(ban, "txtName", "", {kSaleText, -150}, {360, 50}, nameStyle);
  ui::LabelStyle motaStyle = ui::smallText();
  motaStyle.wrap = true;
  motaStyle.align = TextAlign::Left;
  Node* saleMota = ui::label(ban, "txtMota", "", {kSaleText, -76}, {360, 96}, motaStyle);
  // The quantity between its minus and plus, and the price, under the text.
  auto quantityRow = [](int i) { return ui::inRow(i, 3, 105, {kSaleText, 30}); };
  // Minus, plus and sell are made without an action here, since what they act on depends on the
  // row being sold; bind hands the buttons to every row.
  Node* minus = ui::iconButton(ban, "buttonTru", "emoji:2796", quantityRow(0), {60, 60}, {});
  ui::LabelStyle qty = ui::titleText();
  qty.size = 30;
  Node* saleQty = ui::label(ban, "txtSoLuong", "", quantityRow(1), {150, 56}, qty);
  Node* plus = ui::iconButton(ban, "buttonCong", "emoji:2795", quantityRow(2), {60, 60}, {});
  ui::LabelStyle priceLabel = ui::bodyText();
  priceLabel.align = TextAlign::Right;
  ui::label(ban, "txtGiaLabel", "Price:", {-40, 102}, {160, 44}, priceLabel);
  ui::LabelStyle priceStyle = ui::bodyText();
  priceStyle.bold = true;
  priceStyle.size = 28;
  priceStyle.align = TextAlign::Left;
  Node* salePrice = ui::label(ban, "txtgia", "", {110, 102}, {120, 44}, priceStyle);
  ui::image(ban, "imgUsd", "emoji:1F4B5", {195, 102}, {44, 44});
  Node* sell = ui::button(ban, "ban", ui::atBottom(kSalePanel, 50), {260, 66}, "Sell", {});
  ui::closeButton(ban, "dongdialogBan", [this] { dongdialogBan(); });

  // Child 3: the upgrade panel.
  dialogNangCap = overlayPanel(root, "dialogNangCap", "nangCapPanel", kUpgradePanel);
  Node& up3 = *dialogNangCap->child(0);
  ui::label(up3, "txtTitle", "Storage upgrade", ui::atTop(kUpgradePanel, 44), {560, 56}, ui::titleText());
  storagExit = ui::closeButton(up3, "CloseDialogNangCapKho", [this] { CloseDialogNangCapKho(); });
  ui::label(up3, "txtMoTa", "Upgrade the storage for more capacity", ui::atTop(kUpgradePanel, 98), {620, 40},
            ui::smallText());
  ui::LabelStyle cap = ui::bodyText();
  cap.bold = true;
  txtSucChua = ui::label(up3, "txtSucChua", "", ui::atTop(kUpgradePanel, 142), {500, 44}, cap);
  const struct {
    int tool;
    const char* well;
    const char* text;
    const char* caption;
  } materials[] = {
      {kGach, "gach", "txtgach", "Brick"}, {kNgoi, "ngoi", "txtngoi", "Tile"}, {kDinh, "dinh", "txtDinh", "Nail"}};
  const Content& c = *g.the<const Content>();
  for (int k = 0; k < 3; ++k) {
    const auto& m = materials[k];
    Node* wellNode = ui::panel(up3, m.well, ui::inRow(k, 3, 210, {0, 6}), {170, 150}, ui::style::creamDeep);
    // A catalogue too short to hold the tool gives an empty picture instead of an exception from a
    // missing entry.
    std::string pic =
        static_cast<size_t>(m.tool) < c.oto.data.size() ? c.oto.data[static_cast<size_t>(m.tool)].iconOpen : "";
    ui::image(*wellNode, "icon", pic, {0, -22}, {80, 80});
    ui::LabelStyle need = ui::bodyText();
    need.bold = true;
    need.size = 28;
    Node* t = ui::label(*wellNode, m.text, "", {0, 44}, {150, 40}, need);
    ui::label(up3, std::string("lbl") + m.well, m.caption, ui::inRow(k, 3, 210, {0, 102}), {170, 34}, ui::smallText());
    // Sorts the new label into its field by tool id. OpenDialogNangCapKho pairs the same ids with
    // these fields, so a material added to the table needs a field and an entry there as well.
    if (m.tool == kGach) txtgach = t;
    if (m.tool == kNgoi) txtngoi = t;
    if (m.tool == kDinh) txtDinh = t;
  }
  // Materials or gold, side by side over the bottom edge.
  auto choice = [](int i) { return ui::inRow(i, 2, 300, ui::atBottom(kUpgradePanel, 60)); };
  nangcap = ui::button(up3, "NangCapKho", choice(0), {250, 66}, "Upgrade", [this] { NangCapKho(); });
  Node* gold = ui::button(
      up3, "dungVangNangCap", choice(1), {250, 66}, "", [this] { dungVangNangCap(); }, ui::ButtonStyle::Gold);
  if (Node* gc = ui::captionOf(*gold)) {
    ui::setText(*gc, std::to_string(kVangNangCap));
    gc->localPosition = {-22, 0};
    gc->size = {120, 60};
  }
  ui::image(*gold, "imgCoin", "emoji:1FA99", {38, 0}, {44, 44});

  // Every row, bound to the shared sale panel.
  item = [](Node& n) { buildRow(n); };
  // The sale panel's labels and buttons are locals of build, so this is the one place where rows
  // receive them. All rows share the same nodes, and the panel can therefore show one item at a
  // time.
  auto bind = [=, this](ItemKho* r) {
    r->dialogBan = dialogBan;
    r->txtName = saleName;
    r->txtMota = saleMota;
    r->txtSoLuong = saleQty;
    r->txtgia = salePrice;
    r->icon = saleIcon;
    r->scroll = scroll;
    r->btnCong = plus;
    r->btnTru = minus;
    r->btnBan = sell;
  };
  // Needs `item` and `holder_` set beforehand, and must come before the loop that binds, which
  // would otherwise find no rows.
  sinhItem();
  for (ItemKho* r : rows_) bind(r);

  // The HUD's counter belongs to the scene, not to this dialog, and may not be found; each use of
  // it is guarded for null.
  SLKHO = g.scene().find("SLKHO");
  chonShop(0);
  HomeUpdate();
}

void DialogNhaKho::sinhItem() {
  // Rows are made once; a second call would otherwise double every item in the grid.
  if (!rows_.empty()) return;
  const Content& c = *game().the<const Content>();
  for (ItemRef ref : warehouseOrder(c)) {
    ItemInfo info = itemInfo(c, ref);
    // Rows begin under the inactive holder and stay there until layoutRows first moves them into a
    // line of the list.
    Node* n = game().scene().spawn(item, *holder_, info.ten);
    auto* r = n->add<ItemKho>();
    r->loai = ref.loai;
    r->id = ref.id;
    ui::setPicture(*n->child(0), info.icon);
    ui::setAction(*n, [r] { r->onTap(); });
    rows_.push_back(r);
    // Runs before build binds the row, so it can't count on the sale panel's nodes.
    r->checkSoLuong();
  }
}

// Searches row by row and gives null for an item that has no row.
ItemKho* DialogNhaKho::row(ItemRef ref) const {
  for (ItemKho* r : rows_)
    if (r->ref() == ref) return r;
  return nullptr;
}

// ---- tabs and the grid ---------------------------------------------------------------------

void DialogNhaKho::chonShop(int i) {
  // Out-of-range tabs are pulled to the nearest one: -1 becomes 0 and 7 becomes 3.
  tab_ = std::clamp(i, 0, 3);
  for (int k = 0; k < 4; ++k) {
    Node* tab = mangButton[static_cast<size_t>(k)];
    tab->spriteRef().tint = k == tab_ ? ui::style::gold : ui::style::barBack;
  }
  for (ItemKho* r : rows_) {
    bool inTab = false;
    switch (tab_) {
      case 0:
        inTab = true;
        break;
      case 1:
        inTab = r->loai == LoaiKho::nongsan;
        break;
      case 2:
        // Two kinds of item share this tab, so the tab number can't be turned into a LoaiKho
        // directly.
        inTab = r->loai == LoaiKho::sanpham || r->loai == LoaiKho::vpthuyen;
        break;
      case 3:
        inTab = r->loai == LoaiKho::vpoto;
        break;
    }
    // The active flag is the filter's result, which layoutRows reads. The count is refreshed after
    // setting it, so whatever state checkSoLuong leaves the row in is the one laid out.
    r->node().setActive(inTab);
    if (inTab) r->checkSoLuong();
  }
  scroll->scrollTo(0);
  layoutRows();
}

void DialogNhaKho::layoutRows() {
  std::vector<Node*> shown;
  for (ItemKho* r : rows_)
    if (r->node().active()) shown.push_back(&r->node());
  // Rounds up to whole lines: 14 rows give 20 / 7 = 2, 15 give 21 / 7 = 3, and none give 6 / 7 =
  // 0.
  size_t lines = (shown.size() + kColumns - 1) / kColumns;
  while (lines_.size() < lines) lines_.push_back(scroll->addRow("line" + std::to_string(lines_.size())));
  // Lines are never removed, only hidden when a tab needs fewer, so a later, fuller tab reuses
  // them.
  for (size_t k = 0; k < lines_.size(); ++k) lines_[k]->setActive(k < lines);
  for (size_t k = 0; k < shown.size(); ++k) {
    Node* line = lines_[k / kColumns];
    if (shown[k]->parent() != line) shown[k]->setParent(line, false);
    shown[k]->localPosition = ui::inRow(static_cast<int>(k % kColumns), kColumns, kCellPitch);
  }
  // Has to follow the changes to the lines, so that the list is arranged with the lines now in
  // use.
  scroll->layout();
  ui::setText(*txtTrong, game().tr("Nothing stored here yet"));
  txtTrong->setActive(shown.empty());
}

// ---- opening and closing -------------------------------------------------------------------

bool DialogNhaKho::tutorialRuns() const { return Tutorial::of(game()).running(); }

void DialogNhaKho::click() { game().need<BtnSetting>().click(); }

void DialogNhaKho::Open() {
  // The cross is hidden while the saved flag reads "true"; any other value, including a missing
  // key's, shows it.
  btnExit->setActive(game().store().getString(keys::tutorial_start) != "true");
  click();
  open();
  // Every opening starts on the first tab, which also refreshes the count of every row.
  chonShop(0);
  writeCounters();
}

void DialogNhaKho::Close() {
  // During the tour it closes only once the upgrade is done (the tour closes it then).
  Tutorial& tour = Tutorial::of(game());
  if (tour.running() && !tour.at(tour::kUpgradeConfirm)) return;
  click();
  close();
}

void DialogNhaKho::tourClose() {
  // Hides the panel directly because CloseDialogNangCapKho does nothing while the tour runs. Close
  // still applies its own test, so during the tour this closes the window only at the
  // kUpgradeConfirm step.
  dialogNangCap->setActive(false);
  Close();
}

void DialogNhaKho::dongdialogBan() { dialogBan->setActive(false); }

// ---- the load ------------------------------------------------------------------------------

std::string DialogNhaKho::khoText() const {
  // A load of 35 with a capacity of 50 reads "35/50".
  SaveStore& s = game().store();
  return std::to_string(s.getInt(keys::slkho)) + "/" + std::to_string(s.getInt(keys::slkhomax));
}

// False means the load was not raised, and the HUD text is left alone. On success only the HUD is
// written here; Open rewrites the window's own counter.
bool DialogNhaKho::tangkho(int i) {
  if (!Stock::raiseLoad(game().store(), i)) return false;
  if (SLKHO) ui::setText(*SLKHO, khoText());
  return true;
}

void DialogNhaKho::giamkho(int i) {
  Stock::lowerLoad(game().store(), i);
  writeCounters();
}

void DialogNhaKho::HomeUpdate() {
  if (SLKHO) ui::setText(*SLKHO, khoText());
}

// Tool ids become warehouse items of kind vpoto and go out in a single takeOut call, so the result
// answers for the whole list and not line by line.
bool DialogNhaKho::takeOutTools(const std::vector<WarehouseTools::Line>& lines) {
  std::vector<Stock::Line> out;
  for (const auto& l : lines) out.push_back({{LoaiKho::vpoto, l.id}, l.n});
  return Stock(game()).takeOut(out);
}

void DialogNhaKho::writeCounters() {
  std::string t = khoText();
  if (SLKHO) ui::setText(*SLKHO, t);
  ui::setText(*txtslkho, t);
}

// ---- the capacity upgrade ------------------------------------------------------------------

void DialogNhaKho::OpenDialogNangCapKho() {
  SaveStore& s = game().store();
  storagExit->setActive(s.getString(keys::tutorial_start) != "true");
  Tutorial::of(game()).complete(tour::kUpgradeButton);
  // Counted afresh at each opening: without the reset, a second opening with all materials at hand
  // would reach 6, and NangCapKho, which wants exactly 3, would refuse.
  dem = 0;
  dialogNangCap->setActive(true);
  int cap = s.getInt(keys::slkhomax);
  int need = warehouse_rules::upgradeNeed(s);
  ui::setText(*txtSucChua, std::to_string(cap) + "  \xE2\x86\x92  " + std::to_string(cap + kThemSucChua));
  for (auto [tool, label] : {std::pair{kGach, txtgach}, std::pair{kNgoi, txtngoi}, std::pair{kDinh, txtDinh}}) {
    int have = s.getInt(keys::slvpoto(tool));
    ui::setText(*label, std::to_string(have) + "/" + std::to_string(need));
    // Having exactly the needed amount is enough: 3 of 3 counts towards `dem`, 2 of 3 is coloured
    // as lacking.
    if (have < need) {
      label->labelRef().color = ui::style::lacking;
    } else {
      label->labelRef().color = ui::style::enough;
      ++dem;
    }
  }
  // A verdict that holds something is a refusal, so a true value means lacking. Only the tint
  // changes; the button can still be pressed, and NangCapKho then shows the reason.
  nangcap->spriteRef().tint = warehouse_rules::canUpgradeWithMaterials(game()) ? ui::style::lacking : ui::style::enough;
}

void DialogNhaKho::CloseDialogNangCapKho() {
  // During the tour the panel stays up, even when NangCapKho or dungVangNangCap calls this after a
  // successful upgrade; tourClose takes it down.
  if (tutorialRuns()) return;
  dialogNangCap->setActive(false);
}

void DialogNhaKho::NangCapKho() {
  // The panel counted the materials when it opened (`dem`); the rule counts them again.
  auto refused = dem != 3 ? refuse(LoaiKey::thieuNlieu) : warehouse_rules::upgradeWithMaterials(game());
  if (refused) return showRefusal(game(), *refused);
  // Reached only after the rule has accepted. The counters show the new capacity, and chonShop
  // refreshes the rows' counts now that materials are spent. The tour is told last, once the
  // window is up to date.
  writeCounters();
  CloseDialogNangCapKho();
  chonShop(0);
  Tutorial::of(game()).complete(tour::kUpgradeConfirm);
  fireworks();
}

// The gold route ignores `dem`, so it works with materials lacking. A refusal returns before
// anything on screen changes or the tour moves on.
void DialogNhaKho::dungVangNangCap() {
  if (auto refused = warehouse_rules::upgradeWithGold(game())) return showRefusal(game(), *refused);
  writeCounters();
  CloseDialogNangCapKho();
  Tutorial::of(game()).complete(tour::kUpgradeConfirm);
  fireworks();
}

void DialogNhaKho::fireworks() {
  Node* kho = game().scene().find("NhaKho");
  // Without a NhaKho node in the scene the upgrade still stands; just the show is skipped.
  if (kho) game().need<Manager>().BanPhaoHoa(kho->worldPosition());
}

}  // namespace farmisle
