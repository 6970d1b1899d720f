/*
 * Builds a dialog's node tree, hidden and centred on the overlay, and later shows or hides it as a
 * whole. The node's active flag is the only record of whether it is open.
 */
#include "ui/widgets/dialog.h"

#include "platform/camera.h"
#include "platform/game.h"
#include "ui/widgets/pin_to_safe_area.h"
#include "ui/widgets/widgets.h"

namespace farmisle::ui {

void Dialog::open() {
  Node& n = node();
  // The dialog opened last draws over the others.
  if (n.parent()) n.setSiblingIndex(n.parent()->childCount());
  n.setActive(true);
  if (locksCamera) game().camera().lock();
}

void Dialog::close() {
  // Without this return, closing a dialog that is already hidden would unlock the camera without a
  // matching lock.
  if (!node().active()) return;
  node().setActive(false);
  if (locksCamera) game().camera().unlock();
}

bool Dialog::isOpen() const { return node().active(); }

Node* Dialog::addTitle(const std::string& name, const std::string& text) {
  // Coordinates count from the window's centre with y growing downward: a window 500 high puts the
  // title at -206.
  float y = -window->size.y / 2 + 44;
  return label(*window, name, text, {0, y}, {window->size.x - 140, 56}, titleText());
}

Node* buildDialogNode(Game& game, const std::string& name, Vec2 windowSize) {
  Node* root = game.scene().overlay().addChild(name);
  root->localPosition = {kScreenWidth / 2, kScreenHeight / 2};
  root->size = {kScreenWidth, kScreenHeight};
  root->setActive(false);
  root->add<PinToSafeArea>();
  dimmer(*root, "dimmer");  // the map and the HUD behind it take no taps
  panel(*root, "window", {0, 0}, windowSize);
  return root;
}

}  // namespace farmisle::ui
