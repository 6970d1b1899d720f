// The land purchase dialog "DialogMoRongDat": the money and the three tools (shovel, rake,
// cart) the next parcel costs, each as have/need with a tick when met; the buy button when
// everything is there, or the gold price of what is missing. The money price rises by 30 with
// every parcel bought with money and tools; each tool's need grows by 0 or 1 with every parcel.
//
// Window children: "txtTitle", "txtMoTa", the requirement cards "yeuCau0".."yeuCau3" (each a
// button with an icon, a name and its label txtTien / txtXeng / txtBoCao / txtXeDay, whose
// first child is the tick), "DuVp" (holding "btnMoRong"), "ThieuVP" (holding "btnDungVang"
// with "txtCoin"), "Close".
#pragma once

#include <array>
#include <string>

#include "core/game_rules.h"
#include "ui/widgets/dialog.h"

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
  static constexpr int kXeng = rules::tool::kXeng, kBoCao = rules::tool::kBoCao, kXeDay = rules::tool::kXeDay;
  static constexpr int kTangGia = 30;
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
    const char* haveKey;  // stock key, or null for money
    const char* needKey;
    Node* label;
  };
  std::array<Need, 4> needs() const;
  void raiseNeeds();
  void buildWindow();
};

}  // namespace farmisle
