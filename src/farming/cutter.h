// The cutter icon of the seed bar: dragging it lifts a cutter out of the bar that harvests
// every ripe plot it crosses (Cutterhandler).
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class Cutter : public Behaviour {
 public:
  Template cutter;      // the dragged cutter
  Node* obj = nullptr;  // the dragged cutter while a drag runs

  bool wantsDrag() const override { return true; }
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void onDestroy() override;
};

}  // namespace farmisle
