/*
 * Runs the market dialog: a row of stalls, a strip of goods from storage and, over both, the
 * choice of quantity and unit price. thaHang() finds the stall that goods were dropped on, opens
 * the choice and has setThongTinDialogSL() load the item, its limits and its starting price. The
 * steppers change slvp and gia1VP and rewrite the total; ban() then takes the goods out of storage
 * and starts the sale on the stall. A stall's state is read from the save, while the choice lives
 * in members tied to the stall idgh.
 */
#include "trade/dialog_ban_hang.h"

#include <algorithm>

#include "core/content/content.h"
#include "core/content/local_name.h"
#include "core/keys.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "trade/goods_strip.h"
#include "trade/item_gio_hang.h"
#include "trade/item_hang_hoa.h"
#include "trade/market_rules.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1160, 610};  // clear of the HUD's counters above it
constexpr Vec2 kSlot{124, 170};
constexpr Vec2 kTile{118, 136};
constexpr int kStallsAcross = 8;   // the stand's row is laid out for eight stalls
constexpr Vec2 kChoice{560, 470};  // tall enough that the buttons stand clear of its border
constexpr char kCoin[] = "emoji:1FA99";
constexpr char kUsd[] = "emoji:1F4B5";

// Builds one stall with four faces over each other: goods on sale, sold, locked and empty. The
// index `i` becomes idgiohang, which must match the stall's place in mangGioHang because the save
// keys use the same number.
ItemGioHang* buildSlot(Node& w, const std::string& name, int i) {
  Node* n = w.addChild(name);
  n->localPosition = ui::inRow(i, kStallsAcross, 130, {0, -110});
  n->size = kSlot;
  n->spriteRef().picture = "shape:panel";
  n->sprite->corner = 16;
  n->button.emplace();
  n->area = Area{true, ItemGioHang::kLayer, kSlot, {}};
  auto* g = n->add<ItemGioHang>();
  g->idgiohang = i;

  Node* hang = n->addChild("hang");
  ui::image(*hang, "icon", "", {0, -30}, {84, 84});
  ui::LabelStyle cs = ui::counterText();
  cs.size = 22;
  ui::label(*hang, "txtSL", "", {30, 4}, {60, 30}, cs);
  ui::LabelStyle ps = ui::bodyText();
  ps.size = 20;
  ps.bold = true;
  ps.align = TextAlign::Left;
  Node* gia = ui::label(*hang, "txtGia", "", {18, 38}, {70, 30}, ps);
  ui::image(*gia, "imgUsd", kUsd, {-50, 0}, {26, 26});
  ui::LabelStyle ts = ui::smallText();
  ts.size = 17;
  ui::label(*hang, "txtTime", "", {0, 66}, {110, 26}, ts);
  hang->setActive(false);

  Node* daban = n->addChild("daban");
  ui::image(*daban, "icon", "emoji:1F4B0", {0, -26}, {80, 80});
  ui::LabelStyle ds = ui::counterText();
  ds.size = 26;
  ui::label(*daban, "txtTien", "", {0, 44}, {110, 36}, ds);
  daban->setActive(false);

  Node* khoa = n->addChild("khoa");
  ui::image(*khoa, "imgLock", "emoji:1F512", {0, -28}, {64, 64});
  ui::LabelStyle ks = ui::counterText();
  ks.size = 26;
  ui::label(*khoa, "txtGiaMo", "", {-16, 40}, {60, 36}, ks);
  ui::image(*khoa, "imgCoin", kCoin, {30, 40}, {36, 36});
  khoa->setActive(false);

  // The empty face is the one left active here; checkSoLuongGioHang() hides it on locked stalls.
  Node* trong = ui::image(*n, "trong", "emoji:2795", {}, {48, 48});
  trong->sprite->tint = ui::style::placeholder;

  g->hang = hang;
  g->daban = daban;
  g->khoa = khoa;
  g->trong = trong;
  n->button->action = [g] { g->click(); };
  return g;
}

void buildTile(Node& row) {
  row.size = kTile;
  ui::well(row);
  ui::image(row, "icon", "", {0, -14}, {84, 84});
  ui::LabelStyle cs = ui::counterText();
  cs.size = 24;
  ui::label(row, "txtSL", "", {0, 46}, {100, 34}, cs);
}

// A round button with a sign, for the steppers.
Node* stepper(Node& parent, const std::string& name, Vec2 pos, const char* sign, std::function<void()> fn) {
  Node* b = ui::button(parent, name, pos, {64, 64}, "", std::move(fn), ui::ButtonStyle::Primary);
  ui::captionOf(*b)->labelRef().text = sign;
  return b;
}

}  // namespace

DialogBanHang* DialogBanHang::build(Game& game) {
  auto* d = ui::addDialog<DialogBanHang>(game, "DialogBanHang", kWindow);
  d->build();
  return d;
}

void DialogBanHang::build() {
  Node& w = *window;
  Game& g = game();
  addTitle("txtTitle", "Market");
  ui::closeButton(w, "CLose", [this] { CLose(); });
  // Comes before checkSoLuongGioHang() at the end of the build, which reads the stalls' state from
  // this store.
  market::seed(g.store());
  const auto& names = g.the<const Content>()->island.marketSlots;
  // The order of the names fixes each stall's index, and with it the save keys the stall uses.
  for (size_t i = 0; i < names.size(); ++i) mangGioHang.push_back(buildSlot(w, names[i], static_cast<int>(i)));
  ui::label(w, "txtHuongDan", "Drag goods up onto an empty stall", {0, 8}, {900, 32}, ui::smallText());

  scroll = goodsStrip(w, {0, 168}, {1100, 186}, kTile, [this](int i) { btnNextandPre(i); });
  content = scroll->content;

  // The quantity and price choice, over everything else of the dialog.
  dialogChonSL = node().addChild("DialogChonSL");
  dialogChonSL->size = node().size;
  dialogChonSL->sortingOrder = 30;
  ui::dimmer(*dialogChonSL, "dimmer");
  Node* p = ui::panel(*dialogChonSL, "panel", {}, kChoice);
  iconVP = ui::image(*p, "iconVP", "", {-170, -120}, {110, 110});
  ui::LabelStyle ts = ui::titleText();
  ts.size = 30;
  ts.align = TextAlign::Left;
  txtName = ui::label(*p, "txtName", "", {60, -120}, {300, 50}, ts);
  ui::LabelStyle row = ui::bodyText();
  row.bold = true;
  row.align = TextAlign::Left;
  ui::LabelStyle big = ui::titleText();
  big.size = 30;
  // A labelled row: its caption, then its figure between a minus and a plus.
  auto stepperRow = [&](float y, const std::string& caption, const char* text, const std::string& figure,
                        const std::string& steppers, std::function<void(bool)> step) {
    ui::label(*p, caption, text, {-150, y}, {200, 40}, row);
    // Each button's action takes its own copy of `step`, since the buttons outlive this call. The
    // label styles are used only while the row is being built, so capturing them by reference is
    // enough.
    stepper(*p, steppers + "0", {40, y}, "\xE2\x88\x92", [step] { step(false); });
    Node* value = ui::label(*p, figure, "", {120, y}, {96, 44}, big);
    stepper(*p, steppers + "1", {200, y}, "+", [step] { step(true); });
    return value;
  };
  txtSL = stepperRow(-30, "txtSoLuong", "Quantity", "txtSL", "COngTruVP", [this](bool up) { COngTruVP(up); });
  txtGia1VP =
      stepperRow(50, "txtDonGia", "Unit price", "txtGia1VP", "CongTruTien", [this](bool up) { CongTruTien(up); });
  ui::label(*p, "txtTong", "Total", {-150, 118}, {200, 40}, row);
  ui::LabelStyle total = ui::titleText();
  total.size = 30;
  total.align = TextAlign::Left;
  txtGia = ui::label(*p, "txtGia", "", {110, 118}, {200, 44}, total);
  ui::image(*txtGia, "imgUsd", kUsd, {-124, 0}, {38, 38});
  auto choice = [](int i) { return ui::inRow(i, 2, 220, ui::atBottom(kChoice, 59)); };
  ui::button(*p, "ban", choice(0), {190, 62}, "Sell", [this] { ban(); });
  ui::button(
      *p, "DongDialogChonSL", choice(1), {190, 62}, "Cancel", [this] { DongDialogChonSL(); }, ui::ButtonStyle::Danger);
  // The choice is built once and starts hidden; later it is shown and hidden, not rebuilt.
  dialogChonSL->setActive(false);

  // These two come last because they walk the stalls and fill the scroll list made above.
  checkSoLuongGioHang();
  sinhItem();
}

// ---- the goods list ------------------------------------------------------------------------

void DialogBanHang::sinhItem() {
  // Makes a tile for each catalogue item of the four kinds, whether or not storage holds any.
  // checkSoLuong() then hides the ones out of stock, so later stock changes need no new tiles.
  const Content& c = *game().the<const Content>();
  ns = static_cast<int>(c.ns.data.size());
  spnhamay = static_cast<int>(c.spNhaMay.data.size());
  thuyen = static_cast<int>(c.thuyen.data.size());
  oto = static_cast<int>(c.oto.data.size());
  const std::pair<LoaiKho, int> kinds[] = {
      {LoaiKho::nongsan, ns}, {LoaiKho::sanpham, spnhamay}, {LoaiKho::vpthuyen, thuyen}, {LoaiKho::vpoto, oto}};
  // `k` runs on across the kinds to keep row names unique, while the item id restarts in each.
  // With 3 crops, the first factory product is "row3" with id 0, so a tile is identified by loai
  // and id together.
  int k = 0;
  for (auto [loai, n] : kinds)
    for (int i = 0; i < n; ++i) {
      Node* row = scroll->addRow("row" + std::to_string(k++), false);
      buildTile(*row);
      auto* t = row->add<ItemHangHoa>();
      t->id = i;
      t->loai = loai;
      t->scroll = scroll;
      t->itemKeo = ItemHangHoaKeo::icon();
      ui::setPicture(*row->childNamed("icon"), itemInfo(c, {loai, i}).icon);
      tiles.push_back(t);
    }
  checkSoLuong();
}

void DialogBanHang::checkSoLuong() {
  Stock stock(game());
  for (ItemHangHoa* t : tiles) {
    int n = stock.count({t->loai, t->id});
    if (Node* l = t->node().childNamed("txtSL")) ui::setText(*l, "x" + std::to_string(n));
    t->node().setActive(n > 0);
  }
  // Laid out once after the loop, when it is settled which tiles are active.
  scroll->layout();
}

// ---- the slots -----------------------------------------------------------------------------

void DialogBanHang::checkSoLuongGioHang() {
  const SaveStore& s = game().store();
  const int open = s.getInt(keys::slgiohang);
  for (int i = 0; i < static_cast<int>(mangGioHang.size()); ++i) {
    ItemGioHang* g = mangGioHang[static_cast<size_t>(i)];
    Node& n = g->node();
    // Stalls open from the left by count: with 3 open, stalls 0 to 2 are usable and the rest are
    // locked.
    g->checkmokhoa = i < open;
    n.sprite->tint = g->checkmokhoa ? ui::style::creamDeep : ui::style::barBack;
    n.sprite->grey = !g->checkmokhoa;
    // The lock face with its price follows slotForSale(), not the locked state, so a locked stall
    // that is not for sale shows as a grey stall without a face.
    const bool forSale = market::slotForSale(s, i);
    g->khoa->setActive(forSale);
    if (forSale)
      if (Node* l = g->khoa->childNamed("txtGiaMo")) ui::setText(*l, std::to_string(s.getInt(keys::giamogiohang)));
    // A locked stall hides its other faces. An open one is changed here only when the save says it
    // is empty; the faces of goods on sale or sold are left to hienTrangThai().
    if (!g->checkmokhoa) {
      g->trong->setActive(false);
      g->hang->setActive(false);
      g->daban->setActive(false);
    } else if (s.getString(keys::trangthaigiohang(i)) == market::chuacohang) {
      g->trong->setActive(true);
    }
  }
}

// Gives null for an index outside the row, so callers must test the result.
ItemGioHang* DialogBanHang::slot(int i) const {
  return i >= 0 && static_cast<size_t>(i) < mangGioHang.size() ? mangGioHang[static_cast<size_t>(i)] : nullptr;
}

// ---- open and close ------------------------------------------------------------------------

void DialogBanHang::Open() {
  game().need<BtnSetting>().click();
  open();
  checkSoLuong();
  // checkSoLuongGioHang() has to come first, because it sets the checkmokhoa flag this loop reads.
  checkSoLuongGioHang();
  // Each slot shows what it holds; a sale on display ticks (one tick, started here).
  for (ItemGioHang* g : mangGioHang)
    if (g->checkmokhoa) g->hienTrangThai();
}

void DialogBanHang::CLose() {
  game().need<BtnSetting>().click();
  // Closing the choice can call hienTrangThai() on a stall, so the ticks are stopped after it, on
  // every stall.
  DongDialogChonSL();
  for (ItemGioHang* g : mangGioHang) g->dungTick();
  close();
}

void DialogBanHang::btnNextandPre(int i) { scroll->btnNextandPre(i); }

// ---- the choice ----------------------------------------------------------------------------

void DialogBanHang::thaHang() {
  // Takes the first stall that is flagged, open and still empty in the save, and stops there,
  // since one choice can serve only one stall.
  for (ItemGioHang* g : mangGioHang)
    if (g->checkDangKeo && g->checkmokhoa &&
        game().store().getString(keys::trangthaigiohang(g->idgiohang)) == market::chuacohang) {
      // Cleared before the choice opens, so that the same drop is not answered a second time.
      g->checkDangKeo = false;
      HienDialogChonSL();
      setThongTinDialogSL(g->idVp, g->idgiohang);
      return;
    }
}

bool DialogBanHang::chonSLOpen() const { return dialogChonSL->active(); }

void DialogBanHang::HienDialogChonSL() { dialogChonSL->setActive(true); }

void DialogBanHang::DongDialogChonSL() {
  // CLose() calls this whether or not the choice is showing; with it hidden, no stall is touched.
  if (!dialogChonSL->active()) return;
  dialogChonSL->setActive(false);
  // A cancelled drop leaves the slot empty.
  if (ItemGioHang* g = slot(idgh))
    if (game().store().getString(keys::trangthaigiohang(idgh)) == market::chuacohang) g->hienTrangThai();
}

void DialogBanHang::setThongTinDialogSL(int idvp, int idGioHang) {
  Game& g = game();
  // Remembered for ban() and DongDialogChonSL(), which have no argument to tell them the stall.
  idgh = idGioHang;
  // The kind of goods comes from the save entry of this stall, so that entry must be written
  // before this call. Text that names no kind falls back to nongsan.
  auto loai = market::loaiOf(g.store().getString(keys::loaihang(idGioHang)));
  chosen_ = {loai.value_or(LoaiKho::nongsan), idvp};
  const ItemInfo info = itemInfo(*g.the<const Content>(), chosen_);
  ui::setText(*txtName, localName(g, info));
  ui::setPicture(*iconVP, info.icon);
  // The choice starts with the whole stock at the lowest price. With 4 in storage and a giaban of
  // 10, it shows x4, 10 and a total of 40, and the unit price may rise to 10 + kPriceBand.
  slvp = slvpmax = Stock(g).count(chosen_);
  gia1VP = gia1vpmin = info.giaban;
  gia1vpmax = info.giaban + market::kPriceBand;
  tien = slvp * gia1VP;
  writeChoice();
}

// Writes the figures without computing them, so callers must update tien after changing the
// quantity or price.
void DialogBanHang::writeChoice() {
  ui::setText(*txtSL, "x" + std::to_string(slvp));
  ui::setText(*txtGia1VP, std::to_string(gia1VP));
  ui::setText(*txtGia, std::to_string(tien));
}

void DialogBanHang::limit() { game().need<ThongBaoController>().hienCanvas(LoaiKey::limit, 0); }

void DialogBanHang::COngTruVP(bool cong) {
  game().need<BtnSetting>().click2();
  // The quantity stays between 1 and slvpmax: with 5 in storage, plus is refused at 5 and minus at
  // 1. A refused step shows the limit notice and changes nothing.
  if (cong ? slvp >= slvpmax : slvp < 2) {
    limit();
    return;
  }
  slvp += cong ? 1 : -1;
  tien = slvp * gia1VP;
  writeChoice();
}

void DialogBanHang::CongTruTien(bool cong) {
  game().need<BtnSetting>().click2();
  // The bound is tested before the step is added, so kPriceBand must be a whole multiple of
  // kPriceStep for the price to stop exactly at gia1vpmax.
  if (cong ? gia1VP >= gia1vpmax : gia1VP <= gia1vpmin) {
    limit();
    return;
  }
  gia1VP += cong ? market::kPriceStep : -market::kPriceStep;
  tien = slvp * gia1VP;
  writeChoice();
}

// The sale is of the goods chosen when the choice opened, and of no more than storage holds
// now: the goods leave storage in the frame the sale starts.
void DialogBanHang::ban() {
  ItemGioHang* g = slot(idgh);
  Stock stock(game());
  // If 5 were chosen but storage now holds 3, 3 are sold.
  int sl = std::min(slvp, stock.count(chosen_));
  dialogChonSL->setActive(false);
  // Without a stall, goods or an empty place the sale is dropped before storage is touched, and
  // the stall, if there is one, is drawn again from its saved state.
  if (!g || sl <= 0 || game().store().getString(keys::trangthaigiohang(idgh)) != market::chuacohang) {
    if (g) g->hienTrangThai();
    return;
  }
  // The goods must leave storage before the stall starts its sale; if they can't be taken, no sale
  // begins.
  if (!stock.takeOut(chosen_, sl)) return;
  // The total is worked out from the quantity really taken, not from tien: 3 taken at 12 each make
  // 36, even if the choice showed a total for 5.
  g->Ban(sl, sl * gia1VP, market::loaihang(chosen_.loai), chosen_.id);
  // Refreshes the strip so the tile shows the reduced count, or disappears when the last one was
  // sold.
  checkSoLuong();
}

}  // namespace farmisle
