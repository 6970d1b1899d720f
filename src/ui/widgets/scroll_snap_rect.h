// Pages for a scroll list: the strip snaps to whole viewports. A quick swipe (less than
// `fastSwipeThresholdTime`, longer than `fastSwipeThresholdDistance` and shorter than a
// viewport) turns one page on; any other drag glides to the nearest page. A row of dots under
// the list shows the page. A list with no pages yet does nothing; the pages are recounted
// whenever the list lays out its rows again.
//
//   auto* pages = ui::ScrollSnapRect::attach(*list, *window, {0, 190});
//   ui::button(*window, "next", ..., [pages] { pages->NextScreen(); });
#pragma once

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle::ui {

class ScrollList;

class ScrollSnapRect : public Behaviour {
 public:
  // Adds pages to the list; the page dots are placed under `indicatorParent` at `at`.
  static ScrollSnapRect* attach(ScrollList& list, Node& indicatorParent, Vec2 at);

  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  int fastSwipeThresholdDistance = 100;  // pixels
  float decelerationRate = 10;
  Node* pageSelectionIcons = nullptr;
  // Whether showing the list again puts it back on `startingPage` (the shop during the tour).
  std::function<bool()> backToStartOnShow;

  int pageCount() const { return static_cast<int>(_pagePositions.size()); }
  int currentPage() const { return _currentPage; }
  bool gliding() const { return _lerp; }

  void NextScreen() { LerpToPage(_currentPage + 1); }
  void PreviousScreen() { LerpToPage(_currentPage - 1); }
  void LerpToPage(int page);
  void SetPage(int page);
  // The last page that starts at or before a list offset.
  int pageAt(float offset) const;
  // Counts the pages again from the list's rows (the list calls it after each layout).
  void recount();

  // ---- from the list's drags
  void dragBegin(const PointerEvent& e);
  void drag(const PointerEvent& e);
  void dragEnd(const PointerEvent& e);

  void onEnable() override;
  void update(double dt) override;

 private:
  int nearestPage() const;
  void setPageSelection(int page);
  ScrollList* _scroll = nullptr;
  std::vector<float> _pagePositions;  // list offsets of the pages
  float _fastSwipeThresholdMaxLimit = 0;
  int _currentPage = 0;
  bool _lerp = false;
  float _lerpTo = 0;
  bool _dragging = false;
  double _timeStamp = 0;
  float _startPosition = 0;
  int _previousPageSelectionIndex = -1;
  std::vector<Node*> _pageSelectionImages;
};

}  // namespace farmisle::ui
