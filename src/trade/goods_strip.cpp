/*
 * Builds the shared strip, whose arrows only report a direction to the caller, and a template that
 * sets up the node for dragged goods before handing it to the caller's `attach`.
 */
#include "trade/goods_strip.h"

#include "platform/node.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr float kArrow = 54;
constexpr float kViewportMargin = 80;  // each side, for the arrows

}  // namespace

ui::ScrollList* goodsStrip(Node& window, Vec2 pos, Vec2 size, Vec2 rowSize, const std::function<void(int)>& arrow) {
  Node* strip = ui::panel(window, "strip", pos, size, ui::style::cream);
  auto* list = ui::ScrollList::create(*strip, "scroll", {0, 0}, {size.x - 2 * kViewportMargin, size.y - 20},
                                      ui::ScrollList::Axis::Horizontal, rowSize, 12);
  // Keeps each arrow 8 from the panel's edge. For a width of 600 the arrows are centred at -265
  // and 265, and the list is 440 wide, ending 18 short of them.
  const float x = size.x / 2 - kArrow / 2 - 8;
  ui::iconButton(*strip, "btnNextandPre0", "emoji:25C0", {-x, 0}, {kArrow, kArrow}, [arrow] { arrow(0); });
  ui::iconButton(*strip, "btnNextandPre1", "emoji:25B6", {x, 0}, {kArrow, kArrow}, [arrow] { arrow(1); });
  return list;
}

Template draggedGoods(int layer, std::function<void(Node&)> attach) {
  return [layer, attach](Node& n) {
    n.size = {96, 96};
    n.spriteRef();
    n.sortingOrder = 150;  // over the dialog
    n.area = Area{true, layer, {44, 44}, {0, 0}};
    // An empty `attach` is allowed and leaves just the picture and its area.
    if (attach) attach(n);
  };
}

}  // namespace farmisle
