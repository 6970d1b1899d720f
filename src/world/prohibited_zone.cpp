/*
 * Places a zone with its grid and scattered pictures, and marks its cells as taken later, when the
 * zone applies them.
 */
#include "world/prohibited_zone.h"

#include "core/manager.h"
#include "platform/game.h"
#include "world/building_template.h"

namespace farmisle {

void ProhibitedZone::applyCells() {
  Manager& m = game().need<Manager>();
  Manager::Point3 p = m.posNew(node().worldPosition());
  node().setWorldPosition(p.xy());
  node().depth = p.z;
  // Marking follows the snap, as the footprint is taken from the node.
  forEachFootprintPoint(node(), grid, [&m](Vec2 w) { m.SetArray(w); });
}

Node* placeProhibitedZone(Game& game, const Manager& m, const ZoneLayout& z) {
  Node* n = game.scene().world().addChild(z.name);
  n->setWorldPosition(m.cellCornerWorld(z.cell.nx, z.cell.nz));
  auto* zone = n->add<ProhibitedZone>();
  zone->grid = footprintGrid(m, z.sizeX, z.sizeZ);
  // rfind from position 0 tests the prefix alone.
  if (z.kind == "water" || z.picture.rfind("emoji:", 0) != 0) return n;
  // Rocks and trees stand scattered over the zone, a few cells apart, each drawn by its height.
  const float cellW = static_cast<float>(m.cellSize) * 0.02f;
  int k = 0;
  for (int i = 0; i < z.sizeX; ++i)
    for (int j = 0; j < z.sizeZ; ++j) {
      // Passes where i and j are equal modulo 4, one cell in four on diagonals: (0, 0), (1, 1),
      // (0, 4).
      if ((i * 5 + j * 3) % 4 != 0) continue;
      Node* pic = n->addChild("pic" + std::to_string(k++));
      pic->localPosition =
          zone->grid.NodeToCenterLocalPos(static_cast<float>(i), static_cast<float>(j)) + Vec2{0, cellW * 0.35f};
      // Sizes cycle through 0.9, 1.0 and 1.1 of cellW; (0, 4) gives 8 % 3 = 2, so 1.1.
      float s = cellW * (0.9f + 0.1f * static_cast<float>((i + 2 * j) % 3));
      pic->size = {s, s};
      pic->spriteRef().picture = z.picture;
      // The lift added above is taken off, so order follows the ground point.
      pic->sprite->order = drawOrderForHeight(pic->worldPosition().y - cellW * 0.35f);
    }
  return n;
}

}  // namespace farmisle
