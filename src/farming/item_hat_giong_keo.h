// One crop of the seed bar: its picture (child 0), the lock overlay with its unlock level
// (child 1 "unlock", the level label its first child) and its seed price (child 2). Holding it
// shows the details popup; a drag inside the bar scrolls it, and once it leaves the bar a seed
// is lifted out (never of a locked crop, whose drags only scroll).
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"
#include "ui/widgets/strip_drag.h"

namespace farmisle {

class ItemHatGiongKeo : public Behaviour {
 public:
  int id = 0;              // crop index
  Template obSinh;         // the dragged seed
  Node* unlock = nullptr;  // lock overlay
  Node* obj = nullptr;     // the seed being dragged
  ui::ScrollList* scroll = nullptr;
  Node* dialogTT = nullptr;  // the details popup
  Node* txtName = nullptr;
  Node* txtTime = nullptr;
  Node* txtUsd = nullptr;
  Node* txtslKho = nullptr;

  void setDetail();
  void checkLevel();
  void setthongTin();
  bool locked() const;

  bool wantsDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void onDestroy() override;

 private:
  void lift(const PointerEvent& e);
  ui::StripDrag drag_;
};

}  // namespace farmisle
