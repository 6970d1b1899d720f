// Pieces the trade dialogs share: the strip of goods along a dialog's bottom (a cream panel
// with a sideways scrolling list and an arrow button at each end, "btnNextandPre0"/"1"), and
// the picture of goods being dragged out of it toward the dialog's slots.
#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class Node;

namespace ui {
class ScrollList;
}

// The strip "strip" at pos in the window, its list "scroll" inside; the arrows call `arrow`
// with 0 (back) or 1 (on).
ui::ScrollList* goodsStrip(Node& window, Vec2 pos, Vec2 size, Vec2 rowSize, const std::function<void(int)>& arrow);

// Dragged goods: a picture over the dialog with a small trigger area on `layer`; `attach`
// adds the behaviour that carries what is dragged.
Template draggedGoods(int layer, std::function<void(Node&)> attach);

}  // namespace farmisle
