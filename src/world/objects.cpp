/*
 * Paints decorations onto the map. A button cycles through the catalogue's entries, each holding a
 * name and a function that dresses a new node; while painting is on, presses and drags go to ve,
 * which snaps the point to a cell and spawns a copy there. The last cell centre is kept in target,
 * which tells a new cell from a repeat.
 */
#include "world/objects.h"

#include <charconv>
#include <memory>

#include "core/manager.h"
#include "platform/game.h"
#include "ui/widgets/widgets.h"
#include "world/set_oder_tt_map.h"

namespace farmisle {

namespace {

// A whole cell number stays short: 12.0f gives "12", where std::to_string would give "12.000000".
std::string shortest(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

}  // namespace

Node* Objects::ve(Vec2 mousepos) {
  if (id < 0 || static_cast<size_t>(id) >= mangOb.size()) return nullptr;
  Node& self = node();
  Vec2 o = self.worldPosition(), s = self.worldScale();
  Vec2 local{s.x != 0 ? (mousepos.x - o.x) / s.x : 0, s.y != 0 ? (mousepos.y - o.y) / s.y : 0};
  Vec2 cell = grid.FindNodeInMaps(local);
  // The centre in the tool's directions, its position not added.
  Vec2 centre = grid.NodeToCenterLocalPos(cell.x, cell.y) * s;
  Vec2 d = centre - target;
  Node* copy = nullptr;
  // Drag events within one cell give the same centre, so only a move of at least 0.00001 units
  // spawns another copy.
  if (d.x * d.x + d.y * d.y >= 1e-10f) {
    const Entry& e = mangOb[static_cast<size_t>(id)];
    copy = game().scene().spawn(e.make, self, e.name + shortest(cell.x) + shortest(cell.y));
    copy->localPosition = centre;
    SetOderTTMap::order(*copy);
  }
  target = centre;
  return copy;
}

void Objects::setPainting(bool on) {
  painting_ = on;
  Node& n = node();
  if (!on) {
    n.area.reset();
    return;
  }
  // An area over the whole map, under every building (its empty sprite sorts it last).
  Vec2 far = grid.NodeToLocalPos(grid.sizeX, grid.sizeZ);
  // The diamond spans sizeX cells to the right and sizeZ to the left of its origin; the area
  // doubles that width.
  float w = static_cast<float>(grid.sizeX + grid.sizeZ) * static_cast<float>(grid.cellSize) * 0.01f;
  n.size = {w * 2, far.y * 2};
  n.area = Area{false, 0, {w * 2, far.y * 2}, {0, far.y / 2}};
  n.spriteRef().order = -1000000;
}

void Objects::onPointerDown(const PointerEvent& e) {
  if (painting_) ve(e.world);
}

void Objects::onDrag(const PointerEvent& e) {
  if (painting_) ve(e.world);
}

Objects* Objects::install(Game& game, Manager& m) {
  Node* n = game.scene().world().addChild("Objects");
  n->setWorldPosition(m.node().worldPosition());
  auto* tool = n->add<Objects>();
  n->add<SetOderTTMap>();
  tool->grid.sizeX = m.sizeX;
  tool->grid.sizeZ = m.sizeZ;
  tool->grid.cellSize = m.cellSize;
  tool->grid.W_H_RATE = m.W_H_RATE;
  const Content& c = m.content();
  // 1.8 cell units, just under the 2-unit width of a cell's diamond.
  const float size = static_cast<float>(m.cellSize) * 0.018f;
  for (size_t i = 0; i < c.tt.data.size(); ++i) {
    const auto& l = c.tt.data[i].vattrangtri;
    std::string pic = l.pictures.empty() ? "shape:crate" : l.pictures.front();
    tool->mangOb.push_back({"tt" + std::to_string(i), [pic, size](Node& d) {
                              d.size = {size, size};
                              d.spriteRef().picture = pic;
                            }});
  }

  // Off, then each decoration in turn.
  Node* gui = game.scene().find("GUI");
  Node& hud = gui ? *gui : game.scene().overlay();
  Node* btn = ui::button(hud, "btnVe", {640, 680}, {200, 52}, "", nullptr, ui::ButtonStyle::Info);
  Node* caption = ui::captionOf(*btn);
  ui::setText(*caption, "Paint: off");
  ui::setAction(*btn, [tool, caption] {
    // With three entries the button goes off, 0, 1, 2, off; an empty list stays off because 0 >=
    // 0.
    int next = tool->painting() ? tool->id + 1 : 0;
    if (static_cast<size_t>(next) >= tool->mangOb.size()) {
      tool->setPainting(false);
      ui::setText(*caption, "Paint: off");
      return;
    }
    tool->id = next;
    // A far-off target makes the first press draw even on the cell last painted.
    tool->target = {1e9f, 1e9f};
    tool->setPainting(true);
    ui::setText(*caption, "Paint: " + tool->mangOb[static_cast<size_t>(next)].name);
  });
  return tool;
}

}  // namespace farmisle
