#include "ui/widgets/back_button.h"

#include "platform/game.h"
#include "ui/widgets/dialog.h"

namespace farmisle::ui {

namespace {

// Whether a tap at the button's middle would reach it now.
bool tappable(Game& game, const Node& b) {
  if (!b.shown() || !b.button || !b.button->enabled) return false;
  const Node* hit = game.input().hitOverlay(b.worldPosition());
  return hit && (hit == &b || hit->isDescendantOf(&b));
}

// As the router runs a click: the button's behaviours first (its sound), then its action.
void press(Node& b) {
  auto action = b.button->action;  // copied: the action may remove the button
  std::vector<Behaviour*> list;
  for (auto& x : b.behaviours()) list.push_back(x.get());
  PointerEvent e;
  e.screen = e.pressScreen = b.worldPosition();
  for (Behaviour* x : list) {
    if (b.destroyed()) break;
    x->onClick(e);
  }
  if (action) action();
}

}  // namespace

bool pressBack(Game& game) {
  if (game.input().pointerDown()) return false;  // a finger is on the screen: its gesture first
  auto marked = game.group<BackButton>(Game::Members::Active);
  auto first = [&](BackButton::Role role, bool mustTap) -> Node* {
    for (BackButton* b : marked)
      if (b->role == role && b->node().shown() && (!mustTap || tappable(game, b->node()))) return &b->node();
    return nullptr;
  };
  bool anyOpen = false;
  for (Dialog* d : game.group<Dialog>(Game::Members::Active))
    if (d->isOpen()) anyOpen = true;
  // The dimmer of the dialog in front covers the close buttons of those behind it, so the one
  // close button that can be tapped is the front dialog's.
  if (anyOpen) {
    Node* close = first(BackButton::Role::Close, true);
    if (close) press(*close);
    return close != nullptr;
  }
  // A placement or road drawing in progress: only its cancel, if it can be tapped.
  if (Node* cancel = first(BackButton::Role::Cancel, false)) {
    if (!tappable(game, *cancel)) return false;
    press(*cancel);
    return true;
  }
  Node* opening = first(BackButton::Role::Opening, true);
  if (opening) press(*opening);
  return opening != nullptr;
}

}  // namespace farmisle::ui
