// A list of rows in a clipped viewport, scrolled by dragging (with a short glide after a
// fling) or by the "btnNextandPre" moves of the dialogs' arrow buttons.
//
//   auto* list = ui::ScrollList::create(*d->window, "scroll", {0, 40}, {760, 150},
//                                       ui::ScrollList::Axis::Horizontal, {130, 130});
//   Node* row = list->addRow("row0");        // place pictures and labels on the row
//   ui::button(*d->window, "btnNext", ..., [list] { list->btnNextandPre(1); });
//
// Rows added by `addRow` pass their drags on to the list, so dragging across rows scrolls
// it (a row clicked as a whole is itself the button: `ui::setAction(*row, fn)`; a button
// placed on a row passes its drags with `passDrags`); a row with a drag behaviour of its own (dragging an item out of
// the list) is added with `passDrags` false and forwards the events it does not use to `onDragBegin/onDrag/onDragEnd`.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/node.h"

namespace farmisle::ui {

class ScrollSnapRect;

class ScrollList : public Behaviour {
 public:
  enum class Axis { Horizontal, Vertical };

  // The viewport node `name` (clipping its children) with the strip "content" inside.
  static ScrollList* create(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Axis axis, Vec2 rowSize,
                            float spacing = 14);

  Node* content = nullptr;
  Axis axis = Axis::Horizontal;
  Vec2 rowSize{100, 100};
  float spacing = 14;
  float padding = 12;              // space before the first row and after the last
  float step = 0;                  // how far one btnNextandPre moves; 0 means a viewport's length
  ScrollSnapRect* snap = nullptr;  // pages, when the list snaps to them

  // ---- rows
  // A new row after the last one, of `rowSize`.
  Node* addRow(const std::string& name, bool passDrags = true);
  // A new row after the last one, copied from a template node (ui::copyOf).
  Node* addCopy(const Node& original, const std::string& name, bool passDrags = true);
  // Hands the drags that start on a node inside a row (a button on it) to the list as well.
  void passDrags(Node& n) { n.add<Relay>(this); }
  // Removes the rows from index `keep` on (a template kept as row 0 stays).
  void clearRows(size_t keep = 0);
  // Places the active rows one after another again (after rows were hidden or shown) and
  // keeps the scroll within the new length.
  void layout();

  // ---- scrolling
  // The arrow buttons: i = 0 moves the strip right (horizontal) or up (vertical); any other
  // value moves it the other way.
  void btnNextandPre(int i);
  // How far the strip is scrolled from its start, 0..maxOffset().
  float offset() const { return offset_; }
  float maxOffset() const;
  void scrollTo(float offset);
  // Scrolls just enough to show the row.
  void reveal(const Node& row);

  // Ends a drag where the strip stands, without a glide (a row's item was lifted out).
  void letGo() {
    dragging_ = false;
    velocity_ = 0;
  }
  // Whether a screen point lies inside the viewport.
  bool contains(Vec2 screen) const { return node().worldRect().contains(screen); }

  bool wantsDrag() const override { return true; }
  void onDragBegin(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onDragEnd(const PointerEvent& e) override;
  void update(double dt) override;

  // Hands a row's drags to its list.
  class Relay : public Behaviour {
   public:
    explicit Relay(ScrollList* list) : list_(list) {}
    bool wantsDrag() const override { return true; }
    void onDragBegin(const PointerEvent& e) override { list_->onDragBegin(e); }
    void onDrag(const PointerEvent& e) override { list_->onDrag(e); }
    void onDragEnd(const PointerEvent& e) override { list_->onDragEnd(e); }

   private:
    ScrollList* list_;
  };

 private:
  float along(Vec2 v) const { return axis == Axis::Horizontal ? v.x : v.y; }
  float viewportLength() const;
  float contentLength() const;
  void apply();

  float offset_ = 0;
  float dragStartOffset_ = 0;
  float dragStartPointer_ = 0;
  float lastPointer_ = 0;
  double lastTime_ = 0;
  float velocity_ = 0;  // pixels a second, while gliding
  bool dragging_ = false;
};

}  // namespace farmisle::ui
