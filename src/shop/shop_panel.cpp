/*
 * Builds a category's window and keeps its rows and badge count in step with the save. build()
 * picks the row list for the category, creates the scroll list, page arrows and close button, then
 * has sinhItem() make one ItemShop per entry. Later, checkHien() refreshes the locks and hides
 * bought rows, while checkSL() stores how many unlocked rows are still to buy. Purchases are keyed
 * by row position, so data, rows and the saved keys must keep the same order.
 */
#include "shop/shop_panel.h"

#include <iterator>
#include <string>

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "shop/dialog_shop.h"
#include "shop/item_shop.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/scroll_snap_rect.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// The panel's place among the shop's tabs (kBuildingCategories).
int indexOf(BuildingCategory c) {
  // A category that is not in the list gets 0, the same index as the list's first entry.
  for (int i = 0; i < static_cast<int>(std::size(kBuildingCategories)); ++i)
    if (kBuildingCategories[i] == c) return i;
  return 0;
}

const char* titleOf(BuildingCategory c) {
  switch (c) {
    case BuildingCategory::NhaDan:
      return "House";
    case BuildingCategory::NhaCongDong:
      return "Community house";
    case BuildingCategory::NhaThuongMai:
      return "Commercial House";
    case BuildingCategory::NhaDacBiet:
      return "Special house";
    case BuildingCategory::TrangTri:
      return "Decorate";
    case BuildingCategory::nhathuong:
      break;
  }
  return "";
}

// Returns a reference into `r`, not a copy, because the panel keeps the address in `data`; the
// content must outlive the panel.
const std::vector<ShopRow>& rowsOf(const ShopRows& r, BuildingCategory c) {
  switch (c) {
    case BuildingCategory::NhaDan:
      return r.ShopNhaDan;
    case BuildingCategory::NhaCongDong:
      return r.ShopNhaCongDong;
    case BuildingCategory::NhaThuongMai:
      return r.ShopThuongMai;
    case BuildingCategory::NhaDacBiet:
      return r.ShopNhaDacBiet;
    case BuildingCategory::TrangTri:
      return r.ShopTrangTri;
    case BuildingCategory::nhathuong:
      break;
  }
  return r.ShopNhaDan;
}

}  // namespace

const char* ShopPanel::sceneName(BuildingCategory c) {
  switch (c) {
    case BuildingCategory::NhaDan:
      return "ShopNhaDan";
    case BuildingCategory::NhaCongDong:
      return "ShopNhaCongDong";
    case BuildingCategory::NhaThuongMai:
      return "ShopNhaThuongMai";
    case BuildingCategory::NhaDacBiet:
      return "ShopNhaDacBiet";
    case BuildingCategory::TrangTri:
      return "ShopTrangTri";
    case BuildingCategory::nhathuong:
      break;
  }
  return "";
}

ShopPanel* ShopPanel::build(Game& game, DialogShop& shop, BuildingCategory category) {
  auto* p = ui::addDialog<ShopPanel>(game, sceneName(category), {1160, 600});
  // The category, index, data and list must all be set before sinhItem() runs at the end: the rows
  // read the category and are added to the list.
  p->category = category;
  p->index = indexOf(category);
  p->data = &rowsOf(game.the<const Content>()->shopRows, category);
  Node& w = *p->window;
  p->addTitle("txtTitle", titleOf(category));
  p->list = ui::ScrollList::create(w, "scroll", {0, 30}, {1010, 400}, ui::ScrollList::Axis::Horizontal, {204, 380}, 16);
  p->content = p->list->content;
  DialogShop::addCounters(w, p->txtCoin, p->txtUsd);
  // The rows come in pages of a window's width, with dots under them; the arrows turn pages.
  ui::ScrollSnapRect* pages = ui::ScrollSnapRect::attach(*p->list, w, {0, 264});
  Game* g = &game;
  // The tour's step is read when this callback runs, not when the panel is built. Outside a
  // running tour it gives false.
  pages->backToStartOnShow = [g] {
    Tutorial& t = Tutorial::of(*g);
    return t.running() && t.step() >= tour::kDragPlot - 1;
  };
  ui::iconButton(w, "btnNextandPre0", "emoji:25C0", {-540, 30}, {48, 48}, [pages] { pages->PreviousScreen(); });
  ui::iconButton(w, "btnNextandPre1", "emoji:25B6", {540, 30}, {48, 48}, [pages] { pages->NextScreen(); });
  int i = p->index;
  DialogShop* d = &shop;
  // The window reaches up to the HUD: the cross stands inside it, off the settings button.
  p->btnExit = ui::closeButton(
      w, "DongShop" + std::to_string(i), [d, i] { d->DongShop(i); }, true);
  p->sinhItem();
  return p;
}

void ShopPanel::sinhItem() {
  // A second call does nothing once there are rows, so no row is built twice.
  if (!rows.empty() || !data) return;
  for (size_t j = 0; j < data->size(); ++j) {
    const ShopRow& r = (*data)[j];
    ItemShop* row = ItemShop::build(*this, static_cast<int32_t>(j), r.id, r.capmo);
    rows.push_back(row);
    row->capnhat();
  }
  list->layout();
}

// Counts rows that are unlocked and not bought. With level 5, unlock levels 1, 3 and 6, and row 0
// bought, only row 1 counts and 1 is stored. A category without a badge key returns before
// anything is written.
void ShopPanel::checkSL() {
  auto key = keys::slicon(category);
  if (!key || !data) return;
  SaveStore& s = game().store();
  const int level = s.getInt(keys::level);
  int n = 0;
  const size_t count = content ? content->childCount() : 0;
  for (size_t a = 0; a < count && a < data->size(); ++a) {
    auto bought = keys::shopRow(category, static_cast<int>(a));
    if (bought && !s.hasKey(*bought) && level >= (*data)[a].capmo) ++n;
  }
  s.setInt(*key, n);
}

void ShopPanel::tourOpen() {
  // The refresh below runs even when the panel is already open, so the locks and bought rows are
  // current either way.
  if (!isOpen()) open();
  checkHien();
}

void ShopPanel::checkHien() {
  SaveStore& s = game().store();
  // While tutorial_start is "true" the close button is hidden, so the player can't leave the panel
  // with it. The decorations panel keeps its button.
  if (category != BuildingCategory::TrangTri && btnExit)
    btnExit->setActive(s.getString(keys::tutorial_start) != "true");
  for (ItemShop* r : rows) {
    r->checkCapDo();
    r->node().setActive(!r->bought());
  }
  list->layout();
}

}  // namespace farmisle
