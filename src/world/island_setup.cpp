#include "world/island_setup.h"

#include "core/manager.h"
#include "platform/game.h"
#include "world/building_template.h"

namespace farmisle {

namespace {

Vec2 cornerWorld(const Manager& m, Cell c) { return m.node().worldPosition() + m.NodeToLocalPos(c.nx, c.nz); }

// A road tile stands on the corner of its cell; its picture covers the cell's diamond.
void buildRoadTile(Node& n, const Manager& m) {
  const float c = static_cast<float>(m.cellSize) * 0.01f;
  n.size = {2 * c, 2 * c * m.W_H_RATE};
  Node* pic = n.addChild("pic");
  pic->localPosition = m.NodeToCenterLocalPos(0, 0);
  pic->size = n.size;
  pic->spriteRef().picture = m.content().island.roadPicture;
}

}  // namespace

void installBuildingTemplates(Manager& manager) {
  Manager* m = &manager;
  m->buildingTemplate = [m](BuildingCategory c, int id) { return buildingTemplate(*m, c, id); };
  m->obDuong = [m](Node& n) { buildRoadTile(n, *m); };
}

void placeIslandObjects(Game& game, Manager& m) {
  const IslandLayout& island = m.content().island;
  Node& world = game.scene().world();
  for (const ObjectLayout& o : island.objects) placePreplacedObject(game, m, o);
  for (const RoadLayout& r : island.roads) {
    Node* n = world.addChild(r.name);
    n->setWorldPosition(cornerWorld(m, r.cell));
    buildRoadTile(*n, m);
  }
  for (const MarkerLayout& mk : island.markers) {
    Node* n = world.addChild(mk.name);
    n->setWorldPosition(m.node().worldPosition() +
                        m.NodeToCenterLocalPos(static_cast<float>(mk.cell.nx), static_cast<float>(mk.cell.nz)));
  }
}

void frameCamera(Game& game, const Manager& m) {
  Camera& cam = game.camera();
  const float unit = static_cast<float>(m.cellSize) * 0.01f;
  Vec2 o = m.node().worldPosition();
  // The map's diamond: x from -sizeZ to sizeX cells, y from 0 to W x (sizeX + sizeZ) cells.
  float x0 = o.x - static_cast<float>(m.sizeZ) * unit, x1 = o.x + static_cast<float>(m.sizeX) * unit;
  float y1 = o.y + m.W_H_RATE * static_cast<float>(m.sizeX + m.sizeZ) * unit;
  cam.bounds = {x0, o.y - 2, x1 - x0, y1 - o.y + 4};
  cam.zoom = 30;
  cam.minZoom = 14;
  cam.maxZoom = 110;
  // The game opens over the middle of the pre-placed buildings (the starting area), a little
  // above it so the tall ones clear the HUD.
  const IslandLayout& island = m.content().island;
  Vec2 sum{0, 0};
  for (const ObjectLayout& obj : island.objects)
    sum += m.NodeToCenterLocalPos(static_cast<float>(obj.cell.nx) + static_cast<float>(obj.sizeX) / 2 - 0.5f,
                                  static_cast<float>(obj.cell.nz) + static_cast<float>(obj.sizeZ) / 2 - 0.5f);
  cam.position = island.objects.empty() ? Vec2{(x0 + x1) / 2, (o.y + y1) / 2}
                                        : o + sum * (1.0f / static_cast<float>(island.objects.size())) + Vec2{0, 1.5f};
  cam.clampToBounds();
}

}  // namespace farmisle
