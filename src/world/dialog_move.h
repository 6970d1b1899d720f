// The placement bar (`DialogMove`): cancel, mirror and confirm for the building that is lifted
// or being placed. It stands under that building on the screen and follows it.
//
// Its node "DialogMove" holds the bar (child 0, hidden while closed): 0 its background,
// 1 btnNo, 2 btnYes (`buttonYes`, disabled while the spot is taken), 3 btnRotate.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;
class GridObject;

class DialogMove : public Behaviour {
 public:
  std::string tenOB;  // the building the bar acts on
  Node* buttonYes = nullptr;

  // Builds the bar on the overlay, registered as the game's single DialogMove.
  static DialogMove* build(Game& game);

  void Open(const std::string& name);
  void CLose();
  bool isOpen() const;
  void btnYes();
  void btnNo();
  void btnRotate();

  void update(double dt) override;

  // Where the bar stands for a building whose corner is at that point of the screen: just
  // under it, kept on the screen.
  static Rect barAt(Vec2 cornerOnScreen);
  static constexpr Vec2 kBarSize{276, 96};

 private:
  GridObject* target() const;
  void place();
};

}  // namespace farmisle
