// The sales truck's dialog "DialogXeTaiBanHang": always five offers (ItemHangXeTai) of factory
// products, tools and sea goods, drawn at random among the items unlocked at the player's
// level. Buying one replaces it at once with a fresh offer at the end; every 10 seconds,
// open or not, the oldest offer gives way to a new one. Offers are not saved: a new set is
// drawn at every start from level 10, or when level 10 is reached.
//
// The offers' lists (`listLoai`, `idVP`, `slvp`) and the tiles stay in step: a tile bought or
// dropped leaves both at once, so two changes in one frame never count the same tile.
// Window children: "txtTitle", "txtKho", "content" (child 0 the hidden template "Item",
// then the tiles "row0".."row4" in order), "Close".
#pragma once

#include <vector>

#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "platform/scene.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class ItemHangXeTai;

class DialogXeTaiBanHang : public ui::Dialog, public TruckOffers {
 public:
  static DialogXeTaiBanHang* build(Game& game);

  // ---- fields
  Node* Item = nullptr;
  Node* content = nullptr;
  Node* txtKho = nullptr;
  std::vector<int> listLoai, idVP, slvp;
  int j = 0;
  int id = 0;

  static constexpr int kSoHang = 5;
  static constexpr double kDoiHang = 10.0;
  static constexpr int kCapMo = rules::kTruckLevel;

  // ---- operations
  void Open();
  void Close();
  void sinhLanDau() override;
  void CapNhat();
  // Drops tile vtHuy (1 for the first; the template is 0) and adds a fresh offer last.
  void VpMoi(int vtHuy);
  void writeKho();
  // The position (0 first) of a tile among the offers, -1 when it is not one.
  int viTri(const ItemHangXeTai& tile) const;
  const std::vector<ItemHangXeTai*>& tiles() const { return tiles_; }

 private:
  void buildWindow();
  void drawOffer();
  void layout();
  std::vector<ItemHangXeTai*> tiles_;
  TaskHandle capNhat_;
  int serial_ = 0;
};

}  // namespace farmisle
