// One recipe of the factory dialog's strip: the product's picture, its name and time, and a
// lock overlay with the unlock level. Holding it shows the recipe's details (ingredients had
// and needed); a drag inside the strip scrolls it, and once it leaves the strip the product is
// lifted out towards the drop zone (never a locked recipe's, whose drags only scroll).
#pragma once

#include "platform/behaviour.h"
#include "ui/widgets/strip_drag.h"

namespace farmisle {

class DialogNhaMay;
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
  void lift(const PointerEvent& e);
  ui::StripDrag drag_;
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
