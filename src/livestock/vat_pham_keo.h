// The pen's feed in the pen dialog: dragging it lifts one feed under the finger, and every
// animal it passes over is offered that feed (ItemDuocKeo). Its first child is the stock label.
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class VatPhamKeo : public Behaviour {
 public:
  int idthucan = 0;       // feed index (a factory product)
  Node* obKeo = nullptr;  // the dragged feed while a drag runs
  Template obSinh;        // the dragged feed

  bool wantsDrag() const override { return true; }
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void onDisable() override { drop(); }
  void onDestroy() override { drop(); }

 private:
  void drop();
};

}  // namespace farmisle
