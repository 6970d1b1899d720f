#include "ui/widgets/ui_button_scalse.h"

#include "platform/node.h"

namespace farmisle {

void UIButtonScalse::onPointerDown(const PointerEvent& e) {
  Node& n = node();
  if (n.button && !n.button->enabled) return;
  if (!rested_) {
    LocalScaleFirst = n.localScale;
    rested_ = true;
  }
  PosTouchFirst = e.screen;
  b_drag = false;
  pressed_ = true;
  n.localScale = LocalScaleFirst * ratio;
}

void UIButtonScalse::onPressMoved(const PointerEvent&) {
  if (!pressed_) return;
  b_drag = true;
  restore();
}

void UIButtonScalse::onPointerUp(const PointerEvent&) {
  restore();
  b_drag = false;
}

void UIButtonScalse::restore() {
  if (!pressed_) return;
  pressed_ = false;
  Node& n = node();
  // Someone else may have set the scale meanwhile (a hide by scale): that one stands.
  if (n.localScale == LocalScaleFirst * ratio) n.localScale = LocalScaleFirst;
}

}  // namespace farmisle
