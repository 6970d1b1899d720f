// The crop timer "TimeCayTrong": a small panel over a growing plot with the crop's name, the
// time left, a progress bar and the gold price of finishing now, a gold button and, when a
// rewarded video is ready outside the tutorial, a video button. It closes by itself after
// 3 seconds (not during the tutorial). `chonodat` names the plot it shows, "a" when closed.
//
// Panel children by index: 0 "face", 1 "txtName", 2 "fill" (the bar), 3 "txtTime", 4 "icon",
// 5 "LonNhanh" (gold, its label "txtCoin"), 6 "OnAdsButtonClick" (video).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class DialogTimeCay : public Behaviour {
 public:
  // Builds the dialog (closed), registered as the game's single DialogTimeCay; `chonodat` = "a".
  static DialogTimeCay* build(Game& game);

  // ---- fields
  Node* panel = nullptr;
  Node* fill = nullptr;
  Node* txtName = nullptr;
  Node* txtTime = nullptr;
  Node* txtCoin = nullptr;
  Node* LonNhanhButton = nullptr;
  Node* adsButton = nullptr;
  std::string tenOB;    // the plot shown
  TaskHandle hientime;  // the pending automatic close

  static constexpr double kAutoClose = 3.0;

  // ---- operations
  void Open(Vec2 pos, int idcay, const std::string& name);
  void Close();
  void setTime(int time, int timegoc);
  void LonNhanh();
  void OnAdsButtonClick();
  void HienTIme();
  bool isOpen() const;

  void update(double dt) override;

 private:
  void place();
  void build();
  Vec2 pos_{0, 0};
};

}  // namespace farmisle
