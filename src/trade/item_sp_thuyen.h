// A sea good in the port dialog's list: pressing it shows its details, dragging an unlocked
// one lifts it out of the list (VpThuyenKeo) to drop on a crate; a locked one only scrolls.
//
// Row children: "icon", "khoa" the lock badge (its label the unlock level), "txtgia" the price.
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

namespace ui {
class ScrollList;
}

class ItemSpThuyen : public Behaviour {
 public:
  ui::ScrollList* scroll = nullptr;
  int id = 0;
  Template itemKeo;
  Node* obj = nullptr;
  Node* DialogThongTin = nullptr;
  Node* txtName = nullptr;
  Node* txttime = nullptr;
  Node* txtgia = nullptr;
  Node* txtslKho = nullptr;

  bool locked() const;
  // The row's picture and lock badge for the player's level.
  void checkCapDo();

  bool wantsDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void onDisable() override { drop(); }
  void onDestroy() override { drop(); }

 private:
  void drop();
};

// The sea good being dragged: a picture with a trigger area on the crates' layer.
class VpThuyenKeo : public Behaviour {
 public:
  int id = 0;
  static Template icon();
};

}  // namespace farmisle
