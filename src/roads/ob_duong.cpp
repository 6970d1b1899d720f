#include "roads/ob_duong.h"

#include "core/content/picture_id.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "roads/ve_duong.h"
#include "world/luoi.h"
#include "world/scene_cells.h"

namespace farmisle {

void ObDuong::start() {
  Game& g = game();
  SaveStore& s = g.store();
  Manager& m = g.need<Manager>();
  VeDuong& roads = g.need<VeDuong>();
  const std::string& name = node().name();
  const int r = g.random().range(0, 6);  // drawn for every tile, as the cars' chance
  // Land opened under a road clears its cells before the road takes its own.
  applySceneCells(m);

  if (coSan && s.hasKey(keys::huy(name))) {
    g.scene().destroy(&node());
    return;
  }
  const bool justLaid = !coSan && !s.hasKey(keys::x(name));
  if (justLaid) {
    s.setFloat(keys::x(name), node().worldPosition().x);
    s.setFloat(keys::y(name), node().worldPosition().y);
  }
  node().setWorldPosition(m.posStart(node().worldPosition()));
  node().depth = 0;
  Cell c = m.cellAt(node().worldPosition());
  x = c.nx;
  y = c.nz;
  if (!m.inMap(x, y)) return;
  m.markRoad(x, y);
  // A car already holding the cell keeps it.
  if (m.cell(m.mangDuong, x, y) == 0) m.cell(m.mangDuong, x, y) = 1;
  if (m.checkVeDuong) batLuoi(m);  // the grid shown in road mode marks the new tile taken
  roads.addTile(*this);
  if (!justLaid && r == 0) roads.sinhXe(x, y);
}

void ObDuong::huy() {
  Game& g = game();
  SaveStore& s = g.store();
  Manager& m = g.need<Manager>();
  const std::string& name = node().name();
  if (coSan)
    s.setInt(keys::huy(name), 1);
  else
    s.deleteKey(keys::x(name));
  if (m.inMap(x, y)) {
    m.clearRoad(x, y);
    // A car on the cell keeps holding it until it drives off, so a tile laid there again at
    // once does not let a second car in.
    if (m.cell(m.mangDuong, x, y) != 2) m.cell(m.mangDuong, x, y) = 0;
  }
  g.need<VeDuong>().removeTile(*this);
  if (m.checkVeDuong) batLuoi(m);  // and the cell free again
  g.scene().destroy(&node());
}

void ObDuong::setPiece(int mask) {
  piece_ = mask;
  Node* pic = node().childNamed("pic");
  if (!pic) pic = &node();
  pic->spriteRef().picture = roadPicture(mask);
}

}  // namespace farmisle
