// A category panel of the building shop ("ShopNhaDan", "ShopNhaCongDong", "ShopNhaThuongMai",
// "ShopNhaDacBiet", "ShopTrangTri"): a window listing the rows of its row list, built once.
// In the four building categories each row can be bought once and hides when it has been;
// decoration rows stay on offer.
//
// Window children: 0 face, 1 title, 2 the list "scroll" (its child 0 "content" holds the rows
// "row0", "row1", ...), then the gold and money counters and the close button "DongShop" + i.
#pragma once

#include <string>
#include <vector>

#include "core/building_category.h"
#include "core/content/shop_rows.h"
#include "core/tutorial.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class DialogShop;
class ItemShop;
namespace ui {
class ScrollList;
}

class ShopPanel : public ui::Dialog, public TourDialog {
 public:
  BuildingCategory category = BuildingCategory::NhaDan;
  int index = 0;  // DialogShop.mangShop index
  const std::vector<ShopRow>* data = nullptr;
  Node* content = nullptr;
  Node* btnExit = nullptr;
  Node* txtCoin = nullptr;
  Node* txtUsd = nullptr;
  ui::ScrollList* list = nullptr;
  std::vector<ItemShop*> rows;

  static ShopPanel* build(Game& game, DialogShop& shop, BuildingCategory category);
  // The panel's scene name for a category.
  static const char* sceneName(BuildingCategory category);

  // Shown and hidden by the shop's tabs (DialogShop::ChonShop and DongShop, which click).
  void Open() { open(); }
  void Close() { close(); }
  // The tour shows its panel again (on its first page) or takes away one it did not ask for.
  void tourOpen() override;
  void tourClose() override { close(); }
  // Builds the rows, once.
  void sinhItem();
  // Recounts the category's badge counter (not for decorations).
  void checkSL();
  // Shown: close button, lock faces and bought rows.
  void checkHien();
};

}  // namespace farmisle
