// The order dialog "DialogDonHang": the customer's portrait, one to three requested goods with
// the stock against each (green and ticked when there is enough, red otherwise), the money and
// experience the order pays, and two ways to complete it: delivering the goods, or 5 gold
// without them.
//
// Window children: "txtTitle", "Close", "avatar", "mangDH0".."mangDH2" (each "icon",
// "txtSl", "tick"), "txtMoney", "txtExp", the footers "DuHang" and "khongDuHang" (each with
// its "giaoHang" button; the second greyed, saying what is missing), and "dungVang".
#pragma once

#include <array>
#include <string>

#include "ui/widgets/dialog.h"

namespace farmisle {

class NhaDan;

class DialogDonHang : public ui::Dialog {
 public:
  static DialogDonHang* build(Game& game);

  // ---- fields
  std::array<Node*, 3> mangDH{};
  Node* txtExp = nullptr;
  Node* txtMoney = nullptr;
  bool checkHoanThanh = false;
  Node* khongDuHang = nullptr;
  Node* DuHang = nullptr;
  Node* avatar = nullptr;
  std::string tenOB;
  int dem = 0;

  static constexpr Color kEnough{45, 188, 40, 255};
  static constexpr Color kShort{201, 47, 37, 255};

  // ---- operations
  void Open(const std::string& name);
  void Close();
  void showDonHang();
  void giaoHang();
  void dungVang();

 private:
  void build();
  NhaDan* house() const;
  // The money and experience fly from the house to their counters; done, the house waits for
  // its next order.
  void complete(NhaDan* house);
  void flyGoodsOut(NhaDan* house);
};

}  // namespace farmisle
