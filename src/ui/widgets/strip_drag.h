// The one rule for a row whose item can be dragged out of its strip (seeds, recipes, goods):
// a drag that stays inside the strip scrolls it; once the pointer leaves the strip, in any
// direction, the strip stops where it is and the row's item is lifted and follows the
// pointer. A row whose item cannot be taken (locked) only scrolls.
//
//   void onDragBegin(const PointerEvent& e) override { drag_.begin(scroll, e, !locked()); }
//   void onDrag(const PointerEvent& e) override {
//     if (drag_.move(e)) lift(e);           // the pointer just left the strip
//     if (drag_.lifted()) follow(e);
//   }
//   void onDragEnd(const PointerEvent& e) override { if (drag_.end(e)) drop(); }
#pragma once

#include "platform/pointer_event.h"
#include "ui/widgets/scroll_list.h"

namespace farmisle::ui {

class StripDrag {
 public:
  void begin(ScrollList* list, const PointerEvent& e, bool canLift) {
    list_ = list;
    canLift_ = canLift;
    lifted_ = false;
    active_ = true;
    if (list_) list_->onDragBegin(e);
  }
  // True once, at the move that takes the pointer out of the strip (the first one, after a
  // flick that left at once): the caller lifts the item.
  bool move(const PointerEvent& e) {
    if (!active_ || lifted_) return false;
    if (canLift_ && (!list_ || !list_->contains(e.screen))) {
      if (list_) list_->letGo();
      lifted_ = true;
      return true;
    }
    if (list_) list_->onDrag(e);
    return false;
  }
  // The drag ends; true when the item was lifted (the caller drops it).
  bool end(const PointerEvent& e) {
    if (!active_) return false;
    active_ = false;
    if (lifted_) return true;
    if (list_) list_->onDragEnd(e);
    return false;
  }
  bool lifted() const { return active_ && lifted_; }

 private:
  ScrollList* list_ = nullptr;
  bool canLift_ = false;
  bool lifted_ = false;
  bool active_ = false;
};

}  // namespace farmisle::ui
