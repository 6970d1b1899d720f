// The back key (Escape, the phone's back button) presses one of the buttons marked here, as a
// tap on it would: the close button of the dialog in front; with no dialog open, during a
// placement or road drawing only the bar's cancel; else the settings. Nothing happens where
// the button cannot be tapped now (disabled, hidden, or under a dimmer such as the tour's).
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class Game;

namespace ui {

class BackButton : public Behaviour {
 public:
  enum class Role {
    Cancel,   // ends a placement or a mode that holds the map (the red cross, "Done")
    Close,    // a dialog's close button
    Opening,  // what the back key opens when nothing is open (the settings gear)
  };
  explicit BackButton(Role r) : role(r) {}
  Role role;
};

// Handles one press of the back key; true when a button was pressed.
bool pressBack(Game& game);

}  // namespace ui
}  // namespace farmisle
