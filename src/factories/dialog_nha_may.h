// The factory dialog "DialogNhaMay", shared by every factory: the factory's name, its recipes
// in a scrolling strip (rows named after the recipe's `tenvp`; locked ones greyed with their
// level), the drop zone with its five production slots, and the video button that finishes
// everything. Dragging a recipe onto the zone queues it when the stock covers its
// ingredients, or opens the missing-ingredient panel that buys them all for 5 gold.
//
// Window children: "txtTenNhaMay" (title), "Close", "scroll" (the recipes), the arrows
// "btnNextandPre0"/"1", "txtGoiY" (the drag hint), "vungtha" (the drop zone, holding the
// slots "slot0".."slot4"), "XemVideoXongHet". The root also holds "dialogThongTin" (a recipe's
// details while its row is held), "DialogThieuNL" (the missing-ingredient panel, part 2) and,
// while a drag runs, the dragged product "ItemVatPhamKeo". `chonnhamay` names the factory
// shown, "a" while closed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/tutorial.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class ItemSanXuat;
class ItemVatPham;
class NhaMay;
namespace ui {
class ScrollList;
}

class DialogNhaMay : public ui::Dialog, public TourDialog {
 public:
  static DialogNhaMay* build(Game& game);

  // ---- fields
  std::array<ItemSanXuat*, 5> listVP{};
  ui::ScrollList* scroll = nullptr;
  Node* contentSanPham = nullptr;
  int idNM = 0;
  std::string tenNm;
  Node* txtTenNhaMay = nullptr;
  bool check = false;  // a dragged recipe is over the drop zone
  int idvatpham = 0;   // the dragged recipe
  TaskHandle delay;    // the pending leave
  bool checkNLieu = false;
  Node* contentNlThieu = nullptr;
  Node* dialogThieuNL = nullptr;
  Node* dialogThongTin = nullptr;
  Node* vungtha = nullptr;  // the drop zone
  Node* btnExit = nullptr;
  Node* btnVideo = nullptr;
  Node* hand = nullptr;  // the drag hint's hand
  TaskHandle hieuungroiNL;

  static constexpr int kDropLayer = 6;

  // ---- operations
  void Open(int id, const std::string& name);
  void Close();
  // The tour's own close: no sound, no tour test, the camera left to the tour.
  void dongKhiCoHD();
  void tourClose() override { dongKhiCoHD(); }
  void setDSSanPham();
  void hienSoOSanXuat();
  void setIconDangSx();
  void vpDangSanXuat(int i, int time);
  void vpSanXuatXong(int i);
  // The drop-zone contract: a dragged recipe enters or leaves the zone.
  void vatpham(int id);
  void exit(int id);
  // A dragged recipe released over the zone.
  void thaVatPham();
  void btnNextandPre(int i);
  void batDialogThieuNLieu();
  void tatDialogThieuNLieu();
  void setDetailNlieuThieu();
  void dungvangmuanlieu();
  void XemVideoXongHet();
  void hoanthanhAll();
  // The running slot's price button: finishes it now for the gold it shows.
  void dungVang();

  // ---- queries
  NhaMay* factory() const;
  bool missingShown() const;
  const std::vector<ItemVatPham*>& rows() const { return rows_; }
  // The recipe the missing-ingredient panel is for, if it is open.
  std::optional<int> thieuFor() const { return thieu_; }

 private:
  void build();
  void reset();
  void startDropEffect(int slot);
  void showHint();
  void hideHint();
  void moveHand();
  Node* slotPicture(int k) const;

  std::vector<ItemVatPham*> rows_;
  std::optional<int> thieu_;  // recipe of the open missing-ingredient panel, bound to tenNm
  TaskHandle handLoop_;
};

}  // namespace farmisle
