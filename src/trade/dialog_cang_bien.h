// The port dialog ("DialogCangThuongMai"): the crates of the six boats (owned, the next one
// for gold, the rest hidden) and the list of sea goods to drag onto an idle boat's crate.
//
// Nodes: "window"/"txtTitle", "Close", "ItemThungHang0".."5" (the crates), the list
// "scroll" with one row per sea good (named after its `ten`), "btnNextandPre0"/"1",
// and the details panel "DialogThongTin".
#pragma once

#include <vector>

#include "ui/widgets/dialog.h"

namespace farmisle {

class ItemThungHang;
class ItemSpThuyen;
class Thuyen;

namespace ui {
class ScrollList;
}

class DialogCangBien : public ui::Dialog {
 public:
  static DialogCangBien* build(Game& game);

  std::vector<ItemThungHang*> mangItem;
  std::vector<Thuyen*> mangThuyen;
  std::vector<ItemSpThuyen*> rows;
  ui::ScrollList* scroll = nullptr;
  Node* content = nullptr;

  void Open();
  void Close();
  void CheckSLThuyen();
  void checkCapDo();
  void btnNextandPre(int i);
  // A dragged sea good was let go: the crate it is over takes it.
  void thaHang(int good);

  ItemThungHang* crate(int i) const;
  Thuyen* boat(int i) const;

 private:
  void build();
  void sinhItemThuyen();
};

}  // namespace farmisle
