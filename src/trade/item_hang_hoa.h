// A tile of the market's goods list: one stocked item, its picture and "x" + stock. A drag
// inside the strip scrolls it; once it leaves the strip the item is lifted out
// (ItemHangHoaKeo) to let go over an empty slot.
#pragma once

#include "inventory/item_ref.h"
#include "platform/behaviour.h"
#include "platform/scene.h"
#include "ui/widgets/strip_drag.h"

namespace farmisle {

class ItemHangHoa : public Behaviour {
 public:
  ui::ScrollList* scroll = nullptr;
  int id = 0;
  Template itemKeo;
  Node* obj = nullptr;
  LoaiKho loai = LoaiKho::nongsan;

  bool wantsDrag() const override { return true; }
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void onDisable() override { drop(); }
  void onDestroy() override { drop(); }

 private:
  void lift(const PointerEvent& e);
  void drop();
  ui::StripDrag drag_;
};

// The goods being dragged: a picture with a trigger area on the slots' layer.
class ItemHangHoaKeo : public Behaviour {
 public:
  int id = 0;
  LoaiKho loai = LoaiKho::nongsan;
  static Template icon();
};

}  // namespace farmisle
