/*
 * Divides a list's scroll range into page offsets one viewport apart and brings the strip to rest
 * on one of them. The list calls recount after each layout and forwards its drags; dragEnd then
 * chooses a page and LerpToPage sets it as the target that update eases toward through the list's
 * scrollTo. SetPage jumps there without a glide. The dots are retinted separately from
 * _currentPage, so during a drag they can already show another page.
 */
#include "ui/widgets/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/game.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/style.h"
#include "ui/widgets/widgets.h"

namespace farmisle::ui {

namespace {
constexpr Vec2 kDot{16, 16};
// From centre to centre, which leaves 10 between dots 16 wide.
constexpr float kDotGap = 26;
constexpr Color kSelected = style::gold;
// Brown, not white: the dots lie on the shop's cream panels.
constexpr Color kUnselected{150, 96, 50, 110};
}  // namespace

ScrollSnapRect* ScrollSnapRect::attach(ScrollList& list, Node& indicatorParent, Vec2 at) {
  auto* s = list.node().add<ScrollSnapRect>();
  s->_scroll = &list;
  s->pageSelectionIcons = indicatorParent.addChild(list.node().name() + "Pages");
  s->pageSelectionIcons->localPosition = at;
  list.snap = s;
  s->recount();
  s->SetPage(s->startingPage);
  return s;
}

void ScrollSnapRect::recount() {
  if (!_scroll) return;
  const float view = _scroll->axis == ScrollList::Axis::Horizontal ? _scroll->node().size.x : _scroll->node().size.y;
  const float max = _scroll->maxOffset();
  _fastSwipeThresholdMaxLimit = view;
  _pagePositions.clear();
  if (_scroll->content->childCount() > 0 && view > 0) {
    // With a viewport of 760 and a maximum offset of 1000 the pages start at 0, 760 and 1000, the
    // last one overlapping its neighbour. The half pixel of tolerance keeps rounding from adding a
    // page almost on top of the last. A list too short to scroll gets the single page 0.
    for (float p = 0; p < max + 0.5f; p += view) _pagePositions.push_back(std::min(p, max));
    if (_pagePositions.back() < max - 0.5f) _pagePositions.push_back(max);
  }
  // The dots, one a page, centred.
  if (pageSelectionIcons) {
    while (_pageSelectionImages.size() > _pagePositions.size()) {
      game().scene().destroy(_pageSelectionImages.back());
      _pageSelectionImages.pop_back();
    }
    while (_pageSelectionImages.size() < _pagePositions.size())
      _pageSelectionImages.push_back(
          image(*pageSelectionIcons, "page" + std::to_string(_pageSelectionImages.size()), "shape:circle", {}, kDot));
    const float w = kDotGap * static_cast<float>(_pageSelectionImages.size() - 1);
    for (size_t k = 0; k < _pageSelectionImages.size(); ++k)
      _pageSelectionImages[k]->localPosition = {-w / 2 + kDotGap * static_cast<float>(k), 0};
    // A single page needs no dots.
    pageSelectionIcons->setActive(_pageSelectionImages.size() > 1);
  }
  // Forgetting the shown dot makes setPageSelection tint again even when the page number is
  // unchanged; dots just created need it.
  _previousPageSelectionIndex = -1;
  if (_pagePositions.empty()) {
    _currentPage = 0;
    _lerp = false;
    return;
  }
  _currentPage = std::clamp(_currentPage, 0, pageCount() - 1);
  setPageSelection(_currentPage);
}

void ScrollSnapRect::SetPage(int page) {
  if (_pagePositions.empty()) return;
  page = std::clamp(page, 0, pageCount() - 1);
  _scroll->scrollTo(_pagePositions[static_cast<size_t>(page)]);
  _currentPage = page;
  _lerp = false;
  setPageSelection(page);
}

void ScrollSnapRect::LerpToPage(int page) {
  if (_pagePositions.empty()) return;
  page = std::clamp(page, 0, pageCount() - 1);
  _lerpTo = _pagePositions[static_cast<size_t>(page)];
  _lerp = true;
  // Set before the glide arrives, so a second NextScreen on the way goes one page further. The
  // dots wait for update to finish the glide.
  _currentPage = page;
}

int ScrollSnapRect::pageAt(float offset) const {
  int page = 0;
  for (size_t k = 0; k < _pagePositions.size(); ++k)
    if (_pagePositions[k] <= offset + 0.5f) page = static_cast<int>(k);
  return page;
}

int ScrollSnapRect::nearestPage() const {
  int best = 0;
  float bestD = INFINITY;
  for (size_t k = 0; k < _pagePositions.size(); ++k) {
    float d = std::fabs(_pagePositions[k] - _scroll->offset());
    // With pages at 760 and 1000, offset 880 is 120 from both and stays with 760.
    if (d < bestD) {  // the first one on a tie
      bestD = d;
      best = static_cast<int>(k);
    }
  }
  return best;
}

void ScrollSnapRect::setPageSelection(int page) {
  if (page == _previousPageSelectionIndex || page < 0 || static_cast<size_t>(page) >= _pageSelectionImages.size())
    return;
  if (_previousPageSelectionIndex >= 0 &&
      static_cast<size_t>(_previousPageSelectionIndex) < _pageSelectionImages.size())
    _pageSelectionImages[static_cast<size_t>(_previousPageSelectionIndex)]->spriteRef().tint = kUnselected;
  for (size_t k = 0; k < _pageSelectionImages.size(); ++k)
    _pageSelectionImages[k]->spriteRef().tint = static_cast<int>(k) == page ? kSelected : kUnselected;
  _previousPageSelectionIndex = page;
}

void ScrollSnapRect::dragBegin(const PointerEvent&) {
  // A glide still running would pull the strip away from the finger.
  _lerp = false;
  _dragging = false;
}

void ScrollSnapRect::drag(const PointerEvent& e) {
  // The start is taken at the first move, after the list has already scrolled for it, so that
  // move's distance does not count toward a swipe.
  if (!_dragging) {
    _dragging = true;
    _timeStamp = e.time;
    _startPosition = _scroll->offset();
    return;
  }
  if (!_pagePositions.empty()) setPageSelection(nearestPage());
}

void ScrollSnapRect::dragEnd(const PointerEvent& e) {
  if (_pagePositions.empty()) return;
  // How far the strip moved since the drag began, toward the next page when positive.
  float d = _scroll->offset() - _startPosition;
  float dist = std::fabs(d);
  // With the default limits and a viewport of 760, moving 150 in 0.2 seconds from page 0 turns to
  // page 1, while the same 150 in 0.5 seconds glides back, page 0 being nearest.
  if (_dragging && e.time - _timeStamp < fastSwipeThresholdTime &&
      dist > static_cast<float>(fastSwipeThresholdDistance) && dist < _fastSwipeThresholdMaxLimit) {
    // A fast swipe turns one page from the page it started on.
    if (d > 0)
      NextScreen();
    else
      PreviousScreen();
  } else {
    LerpToPage(nearestPage());
  }
  _dragging = false;
}

void ScrollSnapRect::onEnable() {
  if (backToStartOnShow && backToStartOnShow()) SetPage(startingPage);
}

void ScrollSnapRect::update(double dt) {
  if (!_lerp || _pagePositions.empty()) return;
  float at = _scroll->offset();
  // At 60 frames a second each frame covers a sixth of the remaining way; the cap at 1 stops a
  // long frame from overshooting the page.
  float k = std::min(decelerationRate * static_cast<float>(dt), 1.f);
  float next = at + (_lerpTo - at) * k;
  // Easing alone only creeps closer, so within half a pixel the strip is put exactly on the page
  // and the glide ends.
  if ((next - _lerpTo) * (next - _lerpTo) < 0.25f) {
    next = _lerpTo;
    _lerp = false;
  }
  _scroll->scrollTo(next);
  if (!_lerp) setPageSelection(_currentPage);
}

}  // namespace farmisle::ui
