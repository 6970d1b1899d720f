/*
 * Builds the port window once and afterwards refreshes it from the save. build() makes the crates
 * and one row per sea good; Open() then reruns the level locks, the crate visibility and each
 * crate's own state, because the save may have changed while the dialog was closed.
 * CheckSLThuyen() turns the saved boat count into which crates show and which of their two faces
 * is up. A dragged good comes in through thaHang(), which hands it to the crate whose drag flag is
 * set.
 */
#include "trade/dialog_cang_bien.h"

#include "core/content/content.h"
#include "core/keys.h"
#include "platform/game.h"
#include "trade/goods_strip.h"
#include "trade/item_sp_thuyen.h"
#include "trade/item_thung_hang.h"
#include "trade/seaport_rules.h"
#include "trade/thuyen.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1120, 610};  // clear of the HUD's counters above it
constexpr Vec2 kCrate{160, 196};
constexpr Vec2 kRow{124, 150};
constexpr char kCoin[] = "emoji:1FA99";

// Crates stand 176 apart from x = -440, so crate 0 is at -440 and crate 5 at 440; with a width of
// 160 that leaves a gap of 16 and keeps the row inside the 1120 window.
Node* buildCrate(Node& w, int i) {
  Node* c = w.addChild("ItemThungHang" + std::to_string(i));
  c->localPosition = {-440.f + 176.f * static_cast<float>(i), -92};
  c->size = kCrate;
  c->button.emplace();
  c->area = Area{true, ItemThungHang::kLayer, kCrate, {0, 0}};
  Node* back = ui::panel(*c, "khung", {0, 0}, kCrate, ui::style::creamDeep);
  // The background gives up pointer hits so that it does not take those meant for the crate node,
  // which carries the button and the drop area.
  back->sprite->raycast = false;
  auto* t = c->add<ItemThungHang>();
  t->id = i;
  t->thungMo = "emoji:1F4E4";
  t->thungDong = "emoji:1F4E6";

  // A crate has two faces under one node: "mua" offers the boat for sale and "than" shows an owned
  // boat. CheckSLThuyen() switches between them.
  Node* mua = c->addChild("mua");
  ui::image(*mua, "imgLock", "emoji:1F6A2", {0, -26}, {84, 84});
  ui::LabelStyle ls = ui::counterText();
  ls.size = 30;
  ui::label(*mua, "txtGia", "", {-18, 52}, {70, 44}, ls);
  ui::image(*mua, "imgCoin", kCoin, {32, 52}, {40, 40});
  t->mua = mua;

  Node* than = c->addChild("than");
  t->imgthung = ui::image(*than, "imgthung", t->thungMo, {0, -8}, {104, 104});
  t->imgIcon = ui::image(*than, "imgIcon", "", {0, -18}, {96, 96});
  // Scale zero keeps the icon node active but draws nothing until something scales it up.
  t->imgIcon->localScale = {0, 0};
  Node* dangdi = ui::panel(*than, "dangdi", {0, 66}, {150, 56}, ui::style::cream);
  dangdi->sprite->raycast = false;
  ui::LabelStyle ts = ui::bodyText();
  ts.size = 20;
  ts.bold = true;
  t->txtTime = ui::label(*dangdi, "txtTime", "", {-18, 0}, {96, 40}, ts);
  ui::iconButton(*dangdi, "dungVang", "emoji:23E9", {48, 0}, {40, 40}, [t] { t->dungVang(); });
  dangdi->setActive(false);
  t->dangdi = dangdi;
  // Back with the goods: a tick over the crate says a tap unloads it.
  t->daVe = ui::image(*than, "daVe", "emoji:2705", {56, -74}, {44, 44});
  t->daVe->setActive(false);
  t->than = than;
  c->button->action = [t] { t->Click(); };
  return c;
}

// The good passed in is not read: all rows get the same layout, with icon and numbers left blank.
void buildRow(Node& row, const DataVPThuyen::VPThuyen&) {
  row.size = kRow;
  Sprite& s = row.spriteRef();
  s.picture = "shape:panel";
  s.tint = ui::style::creamDeep;
  s.corner = 16;
  s.raycast = true;
  ui::image(row, "icon", "", {0, -14}, {88, 88});
  Node* khoa = row.addChild("khoa");
  ui::image(*khoa, "imgLock", "emoji:1F512", {36, -50}, {38, 38});
  ui::LabelStyle lv = ui::counterText();
  lv.size = 24;
  Node* capmo = ui::label(*khoa, "txtCapMo", "", {14, 50}, {60, 36}, lv);
  ui::image(*capmo, "imgExp", "emoji:2B50", {-46, 0}, {32, 32});
  ui::LabelStyle ps = ui::bodyText();
  ps.bold = true;
  ps.align = TextAlign::Left;
  Node* price = ui::label(row, "txtgia", "", {14, 50}, {64, 34}, ps);
  ui::image(*price, "imgUsd", "emoji:1F4B5", {-48, 0}, {30, 30});
}

// One details panel serves all the rows. It hangs from the dialog root, not from the window, and
// starts hidden.
Node* buildDetails(Node& root) {
  Node* tt = ui::detailsPanel(root, "DialogThongTin", {0, 0}, "txttime", "txtgia", "txtslKho");
  tt->sortingOrder = 20;
  tt->setActive(false);
  return tt;
}

}  // namespace

DialogCangBien* DialogCangBien::build(Game& game) {
  auto* d = ui::addDialog<DialogCangBien>(game, "DialogCangThuongMai", kWindow);
  d->build();
  return d;
}

void DialogCangBien::build() {
  Node& w = *window;
  addTitle("txtTitle", "Seaport");
  ui::closeButton(w, "Close", [this] { Close(); });
  for (int i = 0; i < seaport::kBoats; ++i) mangItem.push_back(buildCrate(w, i)->get<ItemThungHang>());
  ui::LabelStyle hint = ui::smallText();
  ui::label(w, "txtHuongDan", "Drag a good onto an idle boat's crate", {0, 30}, {900, 32}, hint);
  scroll = goodsStrip(w, {0, 180}, {1060, 190}, kRow, [this](int i) { btnNextandPre(i); });
  content = scroll->content;
  Node* details = buildDetails(node());
  // Seeding comes before CheckSLThuyen() below, which reads the boat count and the price from the
  // same store.
  seaport::seed(game().store());
  const Content& c = *game().the<const Content>();
  for (size_t j = 0; j < c.thuyen.data.size(); ++j) {
    // The row's name is the good's `ten`, while its id is the index in thuyen.data. Reordering
    // that table changes what an id means.
    Node* row = scroll->addRow(c.thuyen.data[j].ten, false);
    buildRow(*row, c.thuyen.data[j]);
    auto* r = row->add<ItemSpThuyen>();
    r->id = static_cast<int>(j);
    r->scroll = scroll;
    r->itemKeo = VpThuyenKeo::icon();
    r->DialogThongTin = details;
    r->txtName = details->childNamed("txtName");
    r->txttime = details->childNamed("txttime");
    r->txtgia = details->childNamed("txtgia");
    r->txtslKho = details->childNamed("txtslKho");
    rows.push_back(r);
  }
  sinhItemThuyen();
  CheckSLThuyen();
}

void DialogCangBien::sinhItemThuyen() { checkCapDo(); }

void DialogCangBien::checkCapDo() {
  for (ItemSpThuyen* r : rows) r->checkCapDo();
}

// With 2 boats owned, crates 0 and 1 show their boat, crate 2 is the one that can be offered for
// sale, and crates 3 to 5 are hidden.
void DialogCangBien::CheckSLThuyen() {
  const SaveStore& s = game().store();
  int owned = s.getInt(keys::slthuyen);
  for (int i = 0; i < static_cast<int>(mangItem.size()); ++i) {
    ItemThungHang* t = mangItem[static_cast<size_t>(i)];
    t->node().setActive(i <= owned);
    t->mua->setActive(seaport::boatForSale(s, i));
    t->than->setActive(i < owned);
    // The price goes on the next boat's crate alone. Once all six are owned no index equals the
    // count and nothing is written.
    if (i == owned)
      if (Node* gia = t->mua->childNamed("txtGia")) ui::setText(*gia, std::to_string(s.getInt(keys::vangcanmothuyen)));
  }
}

// Gives null for an index outside the list; the sign is tested before the cast, which would turn
// -1 into a huge number.
ItemThungHang* DialogCangBien::crate(int i) const {
  return i >= 0 && static_cast<size_t>(i) < mangItem.size() ? mangItem[static_cast<size_t>(i)] : nullptr;
}

Thuyen* DialogCangBien::boat(int i) const {
  return i >= 0 && static_cast<size_t>(i) < mangThuyen.size() ? mangThuyen[static_cast<size_t>(i)] : nullptr;
}

// Crate visibility is settled before hienTrangThai() draws the state of the individual crates.
void DialogCangBien::Open() {
  open();
  checkCapDo();
  CheckSLThuyen();
  for (ItemThungHang* t : mangItem) t->hienTrangThai();
}

void DialogCangBien::Close() {
  game().need<BtnSetting>().click();
  close();
}

void DialogCangBien::btnNextandPre(int i) { scroll->btnNextandPre(i); }

// The first crate that is flagged and visible takes the good, and the return keeps one drop from
// loading two crates. The visibility test rules out a hidden crate whose flag is still set. Over
// no crate, the drop does nothing.
void DialogCangBien::thaHang(int good) {
  for (ItemThungHang* t : mangItem)
    if (t->checkDangKeo && t->node().activeInHierarchy()) {
      t->nhanHang(good);
      return;
    }
}

}  // namespace farmisle
