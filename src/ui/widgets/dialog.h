// A dialog: a dimmer over the whole screen and a window on it, shown and hidden together.
//
//   auto* d = ui::addDialog<DialogNhaKho>(game, "DialogKho", {900, 560});
//   d->addTitle("txtTitle", "Ware house");
//   ui::closeButton(*d->window, "Close", [d] { d->Close(); });
//   ... build the content under d->window ...
//
// The dialog's node, named after the dialog, is hidden while it is closed (so `shown DialogKho`
// tells whether it is open). `open()` shows it in front of the other dialogs and locks the map
// camera; `close()` hides it and unlocks the camera (which stays locked during the tutorial).
// A subclass keeps its own operations (`Open`, `Close`, ...) and calls these two, which only it
// can reach: nobody outside skips its tour guard or its click. A dialog with no rule of its own
// (the settings, the exit question, the level-up) is a PlainDialog, opened and closed as it is.
#pragma once

#include <string>
#include <type_traits>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/node.h"

namespace farmisle::ui {

class Dialog : public Behaviour {
 public:
  Node* dimmer = nullptr;
  Node* window = nullptr;
  bool locksCamera = true;

  bool isOpen() const;
  // A title label across the top of the window (authored text, translated).
  Node* addTitle(const std::string& name, const std::string& text);

 protected:
  void open();
  void close();
};

// A dialog without operations of its own: anyone may open and close it.
class PlainDialog : public Dialog {
 public:
  using Dialog::close;
  using Dialog::open;
};

// Builds the dialog's node tree under the overlay, hidden: the node `name` covering the
// screen, its "dimmer" and its "window" (a panel of `windowSize` in the middle).
Node* buildDialogNode(Game& game, const std::string& name, Vec2 windowSize);

// Builds a dialog and attaches D (a Dialog) to it: the one way every dialog is made. A dialog
// class of its own is registered as the game's single D at once, so `game.the<D>()` reaches it
// before it was ever opened.
template <class D = PlainDialog>
D* addDialog(Game& game, const std::string& name, Vec2 windowSize) {
  static_assert(std::is_base_of_v<Dialog, D>);
  Node* root = buildDialogNode(game, name, windowSize);
  D* d = root->add<D>();
  d->dimmer = root->childNamed("dimmer");
  d->window = root->childNamed("window");
  if constexpr (!std::is_same_v<D, PlainDialog>) d->template registerInstance<D>(d);
  return d;
}

}  // namespace farmisle::ui
