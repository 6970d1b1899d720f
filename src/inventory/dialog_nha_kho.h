// The warehouse dialog "DialogKho": every item in storage in four tabs, the load against the
// capacity, selling any quantity of one item, and the capacity upgrade with building materials
// or gold. It also owns the load operations `tangkho` / `giamkho` and the HUD's storage counter
// `SLKHO`; goods go in and out through Stock (inventory/stock.h), whose changes it listens to.
//
// Node tree (children of "DialogKho" by index): 0 "dimmer", 1 "window" (title, "Close", the
// tabs "chonShop0".."chonShop3", "txtslkho", the list "scroll", "OpenDialogNangCapKho"),
// 2 "dialogBan" (the sale panel), 3 "dialogNangCap" (the upgrade panel with "NangCapKho",
// "dungVangNangCap" and "CloseDialogNangCapKho"). Rows are named after the item's `ten`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "core/tutorial.h"
#include "inventory/item_ref.h"
#include "inventory/warehouse_rules.h"
#include "platform/scene.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class ItemKho;
namespace ui {
class ScrollList;
}

class DialogNhaKho : public ui::Dialog, public WarehouseCounter, public WarehouseTools, public TourDialog {
 public:
  // Builds the dialog (closed) with one row per catalogue item, registered as the game's single
  // DialogNhaKho, WarehouseCounter and WarehouseTools, and writes the HUD counter.
  static DialogNhaKho* build(Game& game);

  // ---- fields
  std::array<Node*, 4> mangButton{};  // the tabs; each has its title label as first child
  std::array<std::string, 4> vni{"Tất cả", "Nông sản", "Sản phẩm", "Vật liệu"};
  std::array<std::string, 4> eng{"All", "Crops", "Products", "Materials"};
  Template item;            // one row (ItemKho)
  Node* content = nullptr;  // the list
  ui::ScrollList* scroll = nullptr;
  Node* txtslkho = nullptr;  // load and capacity inside the dialog
  Node* SLKHO = nullptr;     // the HUD's storage counter
  Node* txtDinh = nullptr;   // nails (tool 7): stock/need
  Node* txtngoi = nullptr;   // tiles (tool 6)
  Node* txtgach = nullptr;   // bricks (tool 5)
  Node* nangcap = nullptr;   // the materials upgrade button
  Node* btnExit = nullptr;
  int dem = 0;  // materials that suffice, counted when the panel opens
  Node* storagExit = nullptr;
  Node* dialogBan = nullptr;      // part 2
  Node* dialogNangCap = nullptr;  // part 3
  Node* txtSucChua = nullptr;     // capacity now and after the upgrade
  Node* txtTrong = nullptr;       // shown when the chosen tab has nothing in stock

  // The three upgrade materials: bricks, tiles, nails.
  static constexpr int kGach = rules::tool::kGach, kNgoi = rules::tool::kNgoi, kDinh = rules::tool::kDinh;
  static constexpr int kVangNangCap = warehouse_rules::kVangNangCap;
  static constexpr int kThemSucChua = warehouse_rules::kThemSucChua;

  // ---- the dialog
  void Open();
  void Close();
  // The tour closes it after the upgrade, the upgrade panel with it.
  void tourClose() override;
  void chonShop(int i);
  void sinhItem();
  void dongdialogBan();
  void OpenDialogNangCapKho();
  void CloseDialogNangCapKho();
  void NangCapKho();
  void dungVangNangCap();
  int tabDangChon() const { return tab_; }
  const std::vector<ItemKho*>& rows() const { return rows_; }
  ItemKho* row(ItemRef item) const;

  // ---- the load (Stock calls these; see inventory/stock.h)
  // Room for i more units: false and nothing changed when the load would pass the capacity.
  bool tangkho(int i);
  void giamkho(int i);
  void HomeUpdate() override;
  // Through Stock, for the features that cannot include this folder.
  bool takeOutTools(const std::vector<WarehouseTools::Line>& lines) override;

  // Places the shown rows in the grid again (after rows were hidden or shown).
  void layoutRows();

 private:
  std::string khoText() const;
  void writeCounters();
  bool tutorialRuns() const;
  void click();
  void fireworks();
  void build();

  std::vector<ItemKho*> rows_;
  std::vector<Node*> lines_;  // grid lines of the list
  Node* holder_ = nullptr;    // where rows wait before they are first shown
  int tab_ = 0;
};

}  // namespace farmisle
