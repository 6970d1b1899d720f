/*
 * Keeps the sale truck's row of offers and renews it on a timer. sinhLanDau() draws the first
 * kSoHang offers and starts the cycle; from then on CapNhat() replaces the first offer each time
 * it fires. An offer lives at the same index in four lists, tiles_, listLoai, idVP and slvp, so
 * they must grow and shrink together, as they do in drawOffer() and VpMoi(). After a change,
 * layout() puts the tiles back in order.
 */
#include "trade/dialog_xe_tai_ban_hang.h"

#include <algorithm>

#include "core/content/content.h"
#include "core/keys.h"
#include "platform/game.h"
#include "trade/item_hang_xe_tai.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1060, 430};
constexpr Vec2 kTile{184, 270};
constexpr float kGap = 200;

}  // namespace

DialogXeTaiBanHang* DialogXeTaiBanHang::build(Game& game) {
  auto* d = ui::addDialog<DialogXeTaiBanHang>(game, "DialogXeTaiBanHang", kWindow);
  // Registered under TruckOffers as well, so the dialog can be found by that type.
  d->registerInstance<TruckOffers>(d);
  d->buildWindow();
  return d;
}

void DialogXeTaiBanHang::buildWindow() {
  Node& w = *window;
  addTitle("txtTitle", "Sale Truck");
  ui::closeButton(w, "Close", [this] { Close(); });
  Node* kho = ui::panel(w, "kho", {-400, -171}, {180, 50}, ui::style::creamDeep);
  ui::image(*kho, "icon", "emoji:1F4E6", {-62, 0}, {40, 40});
  ui::LabelStyle ks = ui::bodyText();
  ks.bold = true;
  txtKho = ui::label(*kho, "txtKho", "", {20, 0}, {120, 40}, ks);

  content = w.addChild("content");
  content->localPosition = {0, 40};
  // The tile template: a card with the item, its name, the quantity and the price button.
  Item = ui::panel(*content, "Item", {0, 0}, kTile, ui::style::creamDeep);
  ui::image(*Item, "icon", "", {0, -60}, {96, 96});
  ui::LabelStyle name = ui::bodyText();
  name.size = 20;
  name.bold = true;
  name.wrap = true;
  ui::label(*Item, "txtName", "", {0, 16}, {170, 52}, name);
  ui::LabelStyle count = ui::counterText();
  count.size = 24;
  ui::label(*Item, "txtSL", "", {56, -104}, {70, 34}, count);
  // The template's button has no action; drawOffer() gives each copy one bound to its own tile.
  Node* buy = ui::button(*Item, "btnMua", {0, 90}, {160, 60}, "", nullptr);
  Node* cap = ui::captionOf(*buy);
  // The caption is renamed because drawOffer() looks for the price label under this name.
  cap->setName("txtGia");
  cap->localPosition = {-18, 0};
  cap->size = {100, 50};
  ui::image(*buy, "imgUsd", "emoji:1F4B5", {50, 0}, {40, 40});
  Item->setActive(false);
}

void DialogXeTaiBanHang::writeKho() {
  SaveStore& s = game().store();
  ui::setText(*txtKho, std::to_string(s.getInt(keys::slkho)) + "/" + std::to_string(s.getInt(keys::slkhomax)));
}

void DialogXeTaiBanHang::Open() {
  open();
  writeKho();
}

void DialogXeTaiBanHang::Close() {
  game().need<BtnSetting>().click();
  close();
}

// Safe to call again: while tiles exist it returns, which also prevents a second timer chain from
// starting beside the first.
void DialogXeTaiBanHang::sinhLanDau() {
  if (!tiles_.empty()) return;  // the offers are already out
  for (int k = 0; k < kSoHang; ++k) drawOffer();
  Item->setActive(false);
  layout();
  CapNhat();
}

// Each firing schedules the next one, so the cycle continues by itself. The handle is cleared
// first, since the timer it named has already fired.
void DialogXeTaiBanHang::CapNhat() {
  capNhat_ = after(kDoiHang, [this] {
    capNhat_ = {};
    VpMoi(1);
    CapNhat();
  });
}

// A category, then an item of it unlocked at the level (tools have no level), 1 to 3 units.
void DialogXeTaiBanHang::drawOffer() {
  const Content& c = *game().the<const Content>();
  const int level = game().store().getInt(keys::level);
  // The upper bound is exclusive, so j is 0 for factory products, 1 for tools or 2 for sea goods.
  j = game().random().range(0, 3);
  std::vector<int> pool;
  if (j == 0) {
    for (size_t i = 0; i < c.spNhaMay.data.size(); ++i)
      if (c.spNhaMay.data[i].capmo <= level) pool.push_back(static_cast<int>(i));
  } else if (j == 2) {
    for (size_t i = 0; i < c.thuyen.data.size(); ++i)
      if (c.thuyen.data[i].capmo <= level) pool.push_back(static_cast<int>(i));
  }
  // Tools serve as the fallback when nothing in the drawn category is unlocked yet. j is set to 1
  // so that the recorded category matches the id, which relies on the content having at least one
  // tool.
  if (j == 1 || pool.empty()) {
    j = 1;
    pool.clear();
    for (size_t i = 0; i < c.oto.data.size(); ++i) pool.push_back(static_cast<int>(i));
  }
  id = pool[static_cast<size_t>(game().random().range(0, static_cast<int>(pool.size())))];
  const int sl = game().random().range(1, 4);
  listLoai.push_back(j);
  idVP.push_back(id);
  slvp.push_back(sl);

  // The running number keeps a new tile's name distinct until layout() renames it by place.
  Node* tile = ui::copyOf(*Item, *content, "tile" + std::to_string(serial_++));
  auto* t = tile->add<ItemHangXeTai>();
  t->icon = tile->childNamed("icon");
  t->txtName = tile->childNamed("txtName");
  t->txtSL = tile->childNamed("txtSL");
  Node* buy = tile->childNamed("btnMua");
  t->txtGia = buy->childNamed("txtGia");
  ui::setAction(*buy, [t] { t->btnMua(); });
  t->loai = j;
  t->idvp = id;
  t->sl = sl;
  // The tile is drawn last, once its nodes, category, id and quantity are all filled in.
  t->set();
  tiles_.push_back(t);
}

// vtHuy counts from 1, so VpMoi(1) replaces index 0; a place outside the row does nothing. The new
// offer joins at the end: A, B, C becomes B, C, D.
void DialogXeTaiBanHang::VpMoi(int vtHuy) {
  const size_t k = static_cast<size_t>(vtHuy - 1);
  if (vtHuy < 1 || k >= tiles_.size()) return;
  // Out of the lists and the tiles at once.
  Node* gone = &tiles_[k]->node();
  tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(k));
  listLoai.erase(listLoai.begin() + static_cast<std::ptrdiff_t>(k));
  idVP.erase(idVP.begin() + static_cast<std::ptrdiff_t>(k));
  slvp.erase(slvp.begin() + static_cast<std::ptrdiff_t>(k));
  // The new name keeps a search for a row from finding the removed tile.
  gone->setName("gone");
  gone->setActive(false);
  game().scene().destroy(gone);
  drawOffer();
  layout();
}

// The tiles side by side in their order, named by their place.
void DialogXeTaiBanHang::layout() {
  const float n = static_cast<float>(tiles_.size());
  for (size_t k = 0; k < tiles_.size(); ++k) {
    Node& t = tiles_[k]->node();
    t.setName("row" + std::to_string(k));
    t.localPosition = {(static_cast<float>(k) - (n - 1) / 2) * kGap, 0};
  }
}

// The result counts from 0 while VpMoi() counts from 1, so add one before passing it on. A tile no
// longer on offer gives -1, which then becomes 0 and is ignored there.
int DialogXeTaiBanHang::viTri(const ItemHangXeTai& tile) const {
  auto it = std::find(tiles_.begin(), tiles_.end(), &tile);
  return it == tiles_.end() ? -1 : static_cast<int>(it - tiles_.begin());
}

}  // namespace farmisle
