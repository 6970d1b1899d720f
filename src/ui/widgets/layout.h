// Places for the children of a dialog laid out in a row, a column or a grid, so a window is
// built from a few numbers instead of a column of coordinates:
//
//   for (int i = 0; i < 4; ++i) ui::button(w, "tab" + std::to_string(i), ui::inRow(i, 4, 230, {0, -196}), ...);
//   row->localPosition = ui::inGrid(k, 7, {130, 140}, {-390, -100});
//   ui::button(panel, "ok", ui::atBottom(panel.size, 60), {250, 66}, "OK", ...);
#pragma once

#include "platform/geometry.h"

namespace farmisle::ui {

// The centre of item i of n placed `step` apart along a row (or a column) whose middle is `centre`.
inline Vec2 inRow(int i, int n, float step, Vec2 centre = {}) {
  return {centre.x + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step, centre.y};
}
inline Vec2 inColumn(int i, int n, float step, Vec2 centre = {}) {
  return {centre.x, centre.y + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step};
}

// The centre of item i of a grid filled row by row, `columns` wide, its cells `step` apart and
// its first cell's centre at `first`.
inline Vec2 inGrid(int i, int columns, Vec2 step, Vec2 first) {
  return {first.x + static_cast<float>(i % columns) * step.x, first.y + static_cast<float>(i / columns) * step.y};
}

// Points `inset` in from one edge of a box of `size` centred on its node (a window, a panel),
// `along` that edge from its middle: a title under the top edge, a row of buttons over the bottom.
inline Vec2 atTop(Vec2 size, float inset, float along = 0) { return {along, -size.y / 2 + inset}; }
inline Vec2 atBottom(Vec2 size, float inset, float along = 0) { return {along, size.y / 2 - inset}; }
inline Vec2 atLeft(Vec2 size, float inset, float along = 0) { return {-size.x / 2 + inset, along}; }
inline Vec2 atRight(Vec2 size, float inset, float along = 0) { return {size.x / 2 - inset, along}; }

}  // namespace farmisle::ui
