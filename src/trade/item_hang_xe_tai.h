// One offer of the sales truck: a quantity of one item at twice its purchase price, bought
// into the warehouse with its button "btnMua".
//
// Tile children: "icon", "txtName", "txtSL", "btnMua" (its caption "txtGia").
#pragma once

#include "inventory/item_ref.h"
#include "platform/behaviour.h"

namespace farmisle {

class ItemHangXeTai : public Behaviour {
 public:
  Node* txtName = nullptr;
  Node* txtSL = nullptr;
  Node* txtGia = nullptr;
  Node* icon = nullptr;
  int gia = 0;
  int loai = 0;  // 0 factory product, 1 tool or material, 2 sea good
  int idvp = 0;
  int sl = 1;

  // The warehouse category of an offer category.
  static ItemRef item(int loai, int idvp);
  // Fills the tile from the catalogue.
  void set();
  void btnMua();
};

}  // namespace farmisle
