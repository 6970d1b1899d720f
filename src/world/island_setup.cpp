#include "world/island_setup.h"

#include <algorithm>
#include <vector>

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

namespace {

// The cells that are not sea: the smallest range of nx and of nz holding every cell no water
// zone covers.
struct LandRange {
  int nx0, nx1, nz0, nz1;  // inclusive
};

LandRange landRange(const Manager& m) {
  const IslandLayout& island = m.content().island;
  std::vector<char> water(static_cast<size_t>(m.sizeX * m.sizeZ), 0);
  for (const ZoneLayout& z : island.prohibitedZones) {
    if (z.kind != "water") continue;
    for (int i = z.cell.nx; i < z.cell.nx + z.sizeX; ++i)
      for (int j = z.cell.nz; j < z.cell.nz + z.sizeZ; ++j)
        if (m.inMap(i, j)) water[static_cast<size_t>(i * m.sizeZ + j)] = 1;
  }
  LandRange r{m.sizeX, -1, m.sizeZ, -1};
  for (int i = 0; i < m.sizeX; ++i)
    for (int j = 0; j < m.sizeZ; ++j)
      if (!water[static_cast<size_t>(i * m.sizeZ + j)])
        r = {std::min(r.nx0, i), std::max(r.nx1, i), std::min(r.nz0, j), std::max(r.nz1, j)};
  if (r.nx1 < 0) r = {0, m.sizeX - 1, 0, m.sizeZ - 1};
  return r;
}

// How far inside the coast the view's centre keeps, by half the view's height in world units:
// a view no taller than the opening one may centre on a building at the coast, and close up
// look kCoastMargin cells out to sea; each unit taller keeps it kInsidePerUnit cells further in,
// so that at the widest zoom a view at a corner of the island shows more land than sea.
constexpr float kCoastMargin = 3;
constexpr float kOpenHalfHeight = 11;
constexpr float kInsidePerUnit = 1;

// The land's range of cells, as the map draws it.
struct LandShape {
  Vec2 origin;
  float unit, whRate;
  float x0, x1, z0, z1;  // the cells' edges
};

LandShape landShape(const Manager& m) {
  const LandRange r = landRange(m);
  return {m.node().worldPosition(),     static_cast<float>(m.cellSize) * 0.01f, m.W_H_RATE,
          static_cast<float>(r.nx0),    static_cast<float>(r.nx1 + 1),          static_cast<float>(r.nz0),
          static_cast<float>(r.nz1 + 1)};
}

// Where the view's centre may go at a zoom. The land is a rhombus on the map; moving each side
// in (or out) by the same number of cells keeps it one, down to a point at its middle.
ConvexPolygon viewArea(const LandShape& l, float zoom) {
  const float half = std::min(l.x1 - l.x0, l.z1 - l.z0) / 2;
  const float halfHeight = kScreenHeight / 2 / std::max(zoom, 1.f);
  const float k = std::clamp((halfHeight - kOpenHalfHeight) * kInsidePerUnit / l.unit, -kCoastMargin, half - 0.01f);
  auto at = [&](float nx, float nz) { return l.origin + Vec2{(nx - nz) * l.unit, l.whRate * (nx + nz) * l.unit}; };
  return ConvexPolygon{
      {at(l.x0 + k, l.z0 + k), at(l.x1 - k, l.z0 + k), at(l.x1 - k, l.z1 - k), at(l.x0 + k, l.z1 - k)}};
}

}  // namespace

void frameCamera(Game& game, const Manager& m) {
  Camera& cam = game.camera();
  const float unit = static_cast<float>(m.cellSize) * 0.01f;
  Vec2 o = m.node().worldPosition();
  // The map's diamond: x from -sizeZ to sizeX cells, y from 0 to W x (sizeX + sizeZ) cells.
  float x0 = o.x - static_cast<float>(m.sizeZ) * unit, x1 = o.x + static_cast<float>(m.sizeX) * unit;
  float y1 = o.y + m.W_H_RATE * static_cast<float>(m.sizeX + m.sizeZ) * unit;
  cam.centreAreaAt = [land = landShape(m)](float zoom) { return viewArea(land, zoom); };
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
