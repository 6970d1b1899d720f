// One recipe of the factory dialog's strip: the product's picture, its name and time, and a
// lock overlay with the unlock level. Holding it shows the recipe's details (ingredients had
// and needed); dragging it lifts the product out towards the drop zone, unless the recipe is
// locked, when the drag only scrolls the strip.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class DialogNhaMay;
namespace ui {
class ScrollList;
}

class ItemVatPham : public Behaviour {
 public:
  int id = 0;           // recipe index
  int idNm = 0;         // factory kind
  Node* obj = nullptr;  // the dragged product while a drag runs
  ui::ScrollList* scroll = nullptr;
  Node* dialogThongTin = nullptr;
  Node* unlock = nullptr;

  // Fills the row (picture, name, time, lock) for the player's level.
  void fill(DialogNhaMay& dialog);
  bool locked() const;
  // Writes the details popup for this recipe.
  void setThongTin();

  bool wantsDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void onDestroy() override;

 private:
  void dropObj();
  DialogNhaMay* dialog_ = nullptr;
  bool scrolling_ = false;
};

// The product being dragged: it follows the pointer, and tells the drop zone it overlaps.
class ItemVatPhamKeo : public Behaviour {
 public:
  int id = 0;  // recipe index
  DialogNhaMay* dialog = nullptr;
  void onTriggerEnter(Node& other) override;
  void onTriggerExit(Node& other) override;
};

}  // namespace farmisle
