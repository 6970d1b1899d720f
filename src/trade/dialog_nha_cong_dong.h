// The community unlock dialog "DialogNhaCongDong": the house's title and picture, the
// ceiling it adds, one row per required tool (stock/1 with a check mark when in stock), and
// either the unlock button (every tool there) or the gold price of the missing ones, 5 each.
// Nothing missing costs no gold: the gold button only shows, and only acts, when a tool is
// missing.
//
// Window children: "headerImg", "txtName", "txtDan", the rows "row0".."row2" (each "icon",
// "txtSL", "tick"), "duVP" (holding "Mokhoa"), "ThieuVP" (holding "DungVang" with
// "txtslCoin"), "Close".
#pragma once

#include <array>
#include <string>

#include "ui/widgets/dialog.h"

namespace farmisle {

class DialogNhaCongDong : public ui::Dialog {
 public:
  static DialogNhaCongDong* build(Game& game);

  // ---- fields
  std::array<Node*, 3> mangVp{};
  std::string tenOB;
  int idvp = 0;
  int dem = 0;  // gold for the missing tools
  int idnha = 0;
  Node* duVP = nullptr;
  Node* ThieuVP = nullptr;
  Node* txtslCoin = nullptr;
  Node* txtName = nullptr;
  Node* headerImg = nullptr;
  Node* txtDan = nullptr;

  // A row's count is outlined green while the tool is in stock, red while it is missing.
  static constexpr Color kDu{45, 188, 40, 255};
  static constexpr Color kThieu{203, 56, 46, 255};

  // ---- operations
  void Open(const std::string& name, int id);
  void Close();
  void showThongTin();
  void Mokhoa();
  void DungVang();

 private:
  void buildWindow();
  void unlockHouse();
};

}  // namespace farmisle
