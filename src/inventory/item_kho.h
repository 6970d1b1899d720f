// One row of the warehouse list: an item's picture (child 0) and its stock "x7" (child 1).
// Tapping the row opens the sale panel bound to it; dragging it scrolls the list.
#pragma once

#include <string>

#include "inventory/item_ref.h"
#include "platform/behaviour.h"

namespace farmisle {

class DialogNhaKho;
namespace ui {
class ScrollList;
}

class ItemKho : public Behaviour {
 public:
  using Loai = LoaiKho;

  int id = 0;
  int soluong = 0;  // units in storage, as last read
  Loai loai = Loai::nongsan;

  // ---- the sale panel (shared by every row; bound to this one while it shows it)
  Node* dialogBan = nullptr;
  Node* txtName = nullptr;
  Node* txtMota = nullptr;
  Node* txtSoLuong = nullptr;
  Node* txtgia = nullptr;
  Node* icon = nullptr;
  ui::ScrollList* scroll = nullptr;
  Node* btnCong = nullptr;
  Node* btnTru = nullptr;
  Node* btnBan = nullptr;
  std::string congmax = "emoji:2795#grey";  // plus at the maximum
  std::string congbt = "emoji:2795";
  std::string trumax = "emoji:2796#grey";  // minus at zero
  std::string trubt = "emoji:2796";
  int slban = 0;  // quantity chosen for sale

  ItemRef ref() const { return {loai, id}; }

  // Re-reads the stock into the count label; a row without stock hides.
  void checkSoLuong();
  // A tap on the row: the sale panel for this item (not during the tutorial).
  void onTap();
  void buttonCong();
  void buttonTru();
  void ban();

  bool wantsDrag() const override { return true; }
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;

 private:
  void refreshSale();
};

}  // namespace farmisle
