// The garage's request dialog "DialogGara": the product asked for with stock/quantity
// (green with a tick when in stock, red when not), the tool it brings, the deliver button
// and the 5-gold button that starts the job without the goods.
//
// Window children: "txtTitle", "txtMoTa", "icon", "txtSL" (its child "tick"), "iconThuong",
// "duhang" (holding "GiaoHang"), "thieuhang" (a label), "dungVang", "CLose".
#pragma once

#include <string>

#include "ui/widgets/dialog.h"

namespace farmisle {

class DialogGara : public ui::Dialog {
 public:
  static DialogGara* build(Game& game);

  // ---- fields
  Node* icon = nullptr;
  Node* txtSL = nullptr;
  Node* tick = nullptr;
  Node* duhang = nullptr;
  Node* thieuhang = nullptr;
  Node* iconThuong = nullptr;
  std::string TenOb;

  static constexpr Color kDu{45, 188, 40, 255};
  static constexpr Color kThieu{203, 56, 46, 255};

  // ---- operations
  void Open(const std::string& name);
  void CLose();
  void HienThiThongTin(int idNlieu, int sl);
  void GiaoHang();
  void dungVang();

 private:
  void buildWindow();
};

}  // namespace farmisle
