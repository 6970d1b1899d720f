// The market stand's dialog ("DialogBanHang"): a row of stall slots and a list of every item
// in storage. An item dragged onto an empty slot opens the quantity and price choice
// ("DialogChonSL", modal); confirming puts the goods on sale at once.
//
// Nodes: "window"/"txtTitle", "CLose", the slots (named as the island names them, "quayhang0"
// ...), the list "scroll" with tiles "row<k>" (tile k is item k of crops, factory products,
// sea goods and tools in turn), "btnNextandPre0"/"1"; the choice "DialogChonSL"/"panel" with
// "iconVP", "txtName", "COngTruVP0"/"1", "txtSL", "CongTruTien0"/"1", "txtGia1VP", "txtGia",
// "ban" and "DongDialogChonSL".
#pragma once

#include <string>
#include <vector>

#include "inventory/item_ref.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class ItemGioHang;
class ItemHangHoa;

namespace ui {
class ScrollList;
}

class DialogBanHang : public ui::Dialog {
 public:
  static DialogBanHang* build(Game& game);

  Node* content = nullptr;
  int ns = 0, spnhamay = 0, thuyen = 0, oto = 0;
  std::vector<ItemGioHang*> mangGioHang;
  std::vector<ItemHangHoa*> tiles;
  ui::ScrollList* scroll = nullptr;
  Node* dialogChonSL = nullptr;
  Node* txtName = nullptr;
  Node* txtSL = nullptr;
  Node* txtGia = nullptr;
  Node* txtGia1VP = nullptr;
  Node* iconVP = nullptr;
  int slvp = 0, slvpmax = 0, tien = 0, gia1VP = 0, gia1vpmin = 0, gia1vpmax = 0, idgh = 0;

  void Open();
  void CLose();
  void sinhItem();
  void checkSoLuong();
  void checkSoLuongGioHang();
  void HienDialogChonSL();
  void DongDialogChonSL();
  void setThongTinDialogSL(int idvp, int idGioHang);
  void COngTruVP(bool cong);
  void CongTruTien(bool cong);
  void ban();
  void btnNextandPre(int i);
  // Dragged goods were let go: the slot they are over opens the choice.
  void thaHang();
  bool chonSLOpen() const;
  ItemRef chosen() const { return chosen_; }
  ItemGioHang* slot(int i) const;

 private:
  void build();
  void writeChoice();
  void limit();
  ItemRef chosen_{};
};

}  // namespace farmisle
