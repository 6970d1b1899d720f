// The seed bar "DialogHatGiong" along the bottom of the screen: a row per crop (named after its
// `ten`), locked crops greyed out with their unlock level, the details popup while a row is
// held, and the cutter for ripe plots. Dragging a row lifts a seed out (the bar closes) that
// plants every empty plot it crosses.
//
// Children, shown and hidden by their scale so rows keep their state: 0 "frame" (holds the cutter
// `cutterObj`), 1 "strip" (the seed rows in "scroll", the arrows "btnNextandPre0"/"1"),
// 2 "dialogTT" (the details popup), 3 "backdrop" (catches taps beside the bar and closes it).
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class ItemHatGiongKeo;
namespace ui {
class ScrollList;
}

class DialogHatGiong : public Behaviour {
 public:
  // Builds the bar (closed) with one row per crop, registered as the game's single DialogHatGiong.
  static DialogHatGiong* build(Game& game);

  // ---- fields
  Template itemSinh;        // one row
  Node* content = nullptr;  // the strip that holds the rows
  ui::ScrollList* scroll = nullptr;
  Node* cutterObj = nullptr;  // the cutter icon
  Template hand;              // the tutorial's pointing-hand hint
  Node* temphand = nullptr;   // the hint now shown
  Node* dialogTT = nullptr;   // the details popup

  // ---- operations
  void Open();
  void Close();
  void OnPointerDownClick();
  void btnNextandPre(int i);
  void OnAddHandAnimation();

  // A ripe plot: the frame with the cutter, without seeds.
  void showCutterBar();
  void hideCutter();
  // The tutorial's planting step: the bar and its backdrop go, the camera stays as it is.
  void hideBar();
  void removeHand();

  Node* part(int i) const;
  bool partShown(int i) const;
  bool isOpen() const { return partShown(1); }
  const std::vector<ItemHatGiongKeo*>& rows() const { return rows_; }

  static constexpr float kArrowStep = 2 * 134;  // two rows

 private:
  void build();
  void setPart(int i, bool shown);
  void backdropPressed();
  void setCutter(bool shown);
  void bobHand();

  std::vector<ItemHatGiongKeo*> rows_;
  TaskHandle handBob_;
};

}  // namespace farmisle
