// The one-second notices that tell the player why an action was refused: a small panel with
// one line, over the map at the building concerned or over the open dialogs.
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"
#include "ui/notices/loai_key.h"

namespace farmisle {

class Game;

class ThongBaoController : public Behaviour {
 public:
  // Builds the overlay layer "thongbaocanvas" (drawn above every dialog) with the controller
  // on it, registered as the game's single ThongBaoController.
  static ThongBaoController* build(Game& game);

  // The notice template: a panel whose first child is the text label.
  Template ThongBao;

  // Over the map at a world point.
  void hienThongBao(LoaiKey loai, int capdo, Vec2 pos);
  // On the overlay layer, above the open dialogs.
  void hienCanvas(LoaiKey loai, int capdo);
  // Writes the kind's text into the first child of the notice.
  void CheckNN(LoaiKey loai, Node* ob, int capdo);

  static constexpr double kLife = 1.0;
  static constexpr int kCanvasOrder = 200;
  static constexpr int kMapOrder = 150;
  static constexpr float kCanvasNoticeY = 660;  // screen height of an overlay notice's centre
};

}  // namespace farmisle
