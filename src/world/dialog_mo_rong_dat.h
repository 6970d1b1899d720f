// The land purchase dialog "DialogMoRongDat": the money and the three tools (shovel, rake,
// cart) the next parcel costs, each as have/need with a tick when met; the buy button when
// everything is there, or the gold price of what is missing. The money price rises by 30 with
// every parcel bought with money and tools; each tool's need grows by 0 or 1 with every parcel
// (world/land_rules.h).
//
// Window children: "txtTitle", "txtMoTa", the requirement cards "yeuCau0".."yeuCau3" (each a
// button with an icon, a name and its label txtTien / txtXeng / txtBoCao / txtXeDay, whose
// first child is the tick), "DuVp" (holding "btnMoRong"), "ThieuVP" (holding "btnDungVang"
// with "txtCoin"), "Close".
#pragma once

#include <array>
#include <string>

#include "ui/widgets/dialog.h"
#include "world/land_rules.h"

namespace farmisle {

class DialogMoRongDat : public ui::Dialog {
 public:
  static DialogMoRongDat* build(Game& game);

  // ---- fields
  Node* DuVp = nullptr;
  Node* ThieuVP = nullptr;
  Node* txtTien = nullptr;
  Node* txtXeng = nullptr;
  Node* txtBoCao = nullptr;
  Node* txtXeDay = nullptr;
  Node* txtCoin = nullptr;
  std::string tenOB;
  int32_t slCoin = 0;

  // The three tools, by catalogue index.
  static constexpr int kXeng = land_rules::kXeng, kBoCao = land_rules::kBoCao, kXeDay = land_rules::kXeDay;
  static constexpr Color kDu{19, 165, 0, 255};
  static constexpr Color kThieu{148, 14, 22, 255};

  // ---- operations
  void Open(const std::string& name);
  void Close();
  void setThongTin();
  void btnMoRong();
  void btnDungVang();
  void khongdunlieu();

 private:
  struct Need {
    land_rules::Need rule;
    Node* label;
  };
  std::array<Need, 4> needs() const;
  void unlockParcel();
  void buildWindow();
};

}  // namespace farmisle
