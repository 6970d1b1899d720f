/*
 * Lines rows up on a strip inside a clipping viewport and moves that strip by drags, arrow buttons
 * or a glide. The position is one number, offset_, changed only in scrollTo, which clamps it and
 * has apply shift the strip the opposite way. Adding or clearing rows runs layout, which also
 * clamps the offset again and has the pages recounted. Drags measure a velocity that update spends
 * after the release, unless an attached ScrollSnapRect takes over there.
 */
#include "ui/widgets/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/game.h"
#include "ui/widgets/scroll_snap_rect.h"
#include "ui/widgets/widgets.h"

namespace farmisle::ui {

ScrollList* ScrollList::create(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Axis axis, Vec2 rowSize,
                               float spacing) {
  Node* view = parent.addChild(name);
  view->localPosition = pos;
  view->size = size;
  view->clipChildren = true;
  // An invisible surface, so drags between the rows scroll too.
  Sprite& s = view->spriteRef();
  s.tint = colors::clear;
  s.raycast = true;
  ScrollList* list = view->add<ScrollList>();
  list->content = view->addChild("content");
  list->axis = axis;
  list->rowSize = rowSize;
  list->spacing = spacing;
  list->layout();
  return list;
}

Node* ScrollList::addRow(const std::string& name, bool passDrags) {
  Node* row = content->addChild(name);
  row->size = rowSize;
  if (passDrags) row->add<Relay>(this);
  layout();
  return row;
}

Node* ScrollList::addCopy(const Node& original, const std::string& name, bool passDrags) {
  Node* row = copyOf(original, *content, name);
  if (passDrags) row->add<Relay>(this);
  layout();
  return row;
}

void ScrollList::clearRows(size_t keep) {
  // Removed rows are gone from the layout at once and from the tree at the frame's end.
  for (size_t i = keep; i < content->childCount(); ++i) game().scene().destroy(content->child(i));
  layout();
}

float ScrollList::viewportLength() const { return along(node().size); }

float ScrollList::contentLength() const {
  int n = 0;
  for (auto& c : content->children())
    if (c->active() && !c->destroyed()) ++n;
  if (n == 0) return 0;
  // Three rows 130 long with spacing 14 and padding 12 give 24 + 390 + 28 = 442, so a viewport of
  // 400 can scroll by 42.
  return 2 * padding + static_cast<float>(n) * along(rowSize) + static_cast<float>(n - 1) * spacing;
}

float ScrollList::maxOffset() const { return std::max(0.f, contentLength() - viewportLength()); }

void ScrollList::layout() {
  // Positions count from the strip's middle: with a viewport of 760 and rows of 130 the first
  // centre is at -380 + 12 + 65 = -303, the next at -159.
  float start = -viewportLength() / 2 + padding + along(rowSize) / 2;
  float k = 0;
  for (auto& c : content->children()) {
    if (!c->active() || c->destroyed()) continue;
    float p = start + k * (along(rowSize) + spacing);
    c->localPosition = axis == Axis::Horizontal ? Vec2{p, 0} : Vec2{0, p};
    k += 1;
  }
  scrollTo(offset_);
  if (snap) snap->recount();
}

void ScrollList::apply() { content->localPosition = axis == Axis::Horizontal ? Vec2{-offset_, 0} : Vec2{0, -offset_}; }

void ScrollList::scrollTo(float offset) {
  offset_ = std::clamp(offset, 0.f, maxOffset());
  apply();
}

void ScrollList::reveal(const Node& row) {
  float p = along(row.localPosition) + viewportLength() / 2;  // from the viewport's start edge at offset 0
  float half = along(row.size) / 2 + padding;
  if (snap) {
    // A paged list turns to the page the row starts on.
    if (p - half < offset_ || p + half > offset_ + viewportLength()) snap->SetPage(snap->pageAt(p - half));
    return;
  }
  if (p - half < offset_)
    scrollTo(p - half);
  else if (p + half > offset_ + viewportLength())
    scrollTo(p + half - viewportLength());
}

void ScrollList::btnNextandPre(int i) {
  float d = step > 0 ? step : viewportLength();
  // A lower offset moves the strip right or down, so i = 0 heads for the start of a horizontal
  // list but the end of a vertical one.
  bool towardStart = axis == Axis::Horizontal ? i == 0 : i != 0;
  velocity_ = 0;
  scrollTo(offset_ + (towardStart ? -d : d));
}

void ScrollList::onDragBegin(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = offset_;
  // From the press, so the strip stays under the finger from the first pixel.
  dragStartPointer_ = along(e.pressScreen);
  lastPointer_ = along(e.screen);
  lastTime_ = e.time;
  if (snap) snap->dragBegin(e);
}

void ScrollList::onDrag(const PointerEvent& e) {
  if (!dragging_) onDragBegin(e);
  float p = along(e.screen);
  double dt = e.time - lastTime_;
  if (dt > 1e-6) {
    float v = static_cast<float>((lastPointer_ - p) / dt);
    velocity_ = 0.6f * v + 0.4f * velocity_;
  }
  lastPointer_ = p;
  lastTime_ = e.time;
  // Measured from the drag's start, not added up move by move, so a finger that overshoots an end
  // and returns meets the strip at the same spot.
  scrollTo(dragStartOffset_ + (dragStartPointer_ - p));
  if (snap) snap->drag(e);
}

void ScrollList::onDragEnd(const PointerEvent& e) {
  // A finger that rested before it let go, or moved slowly, leaves the strip where it is.
  bool rested = e.time - lastTime_ > 0.08;
  // Must follow the rest test, since onDrag sets lastTime_ to this event's time and would hide the
  // pause.
  if (dragging_) onDrag(e);
  dragging_ = false;
  if (rested || std::fabs(velocity_) < 60) velocity_ = 0;
  if (snap) {
    velocity_ = 0;  // the pages glide instead
    snap->dragEnd(e);
  }
}

void ScrollList::update(double dt) {
  if (dragging_ || velocity_ == 0) return;
  scrollTo(offset_ + velocity_ * static_cast<float>(dt));
  // The exponential makes the slowdown independent of the frame rate: about 37% of the speed is
  // left after 0.2 seconds.
  velocity_ *= static_cast<float>(std::exp(-5.0 * dt));
  if (std::fabs(velocity_) < 20 || offset_ <= 0 || offset_ >= maxOffset()) velocity_ = 0;
}

}  // namespace farmisle::ui
