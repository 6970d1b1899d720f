#include "ui/ground/island_ground.h"

#include <vector>

#include "core/manager.h"
#include "platform/game.h"
#include "platform/mesh.h"

namespace farmisle {

namespace {

constexpr Color kShallow{92, 190, 226, 255};
constexpr Color kFoam{214, 242, 250, 255};
constexpr Color kBank{190, 150, 98, 255};
constexpr Color kSand{240, 218, 164, 255};
constexpr Color kGrassA{128, 202, 84, 255};
constexpr Color kGrassB{118, 192, 76, 255};

}  // namespace

void IslandGround::start() {
  mesh_ = node().get<Mesh>();
  if (!mesh_) mesh_ = node().add<Mesh>();
  build();
}

// How: every land cell is one grass quad (two close greens, as a checker). Along each cell
// side that faces water, strips run outward: shallow water, foam and sand, and on the sides
// that face the viewer a darker bank below the sand. A strip is lengthened at a corner of the
// coast so the strips of two sides meet. Pieces stay small: a software rasterizer pays for
// every pixel of a triangle's bounding box.
void IslandGround::build() {
  if (!mesh_) return;
  Manager& m = game().need<Manager>();
  node().setWorldPosition(m.node().worldPosition());
  mesh_->clear();
  mesh_->layer = kLayer;
  mesh_->order = -1000000;

  const int sx = m.sizeX, sz = m.sizeZ;
  std::vector<char> land(static_cast<size_t>(sx) * static_cast<size_t>(sz), 1);
  for (const ZoneLayout& z : m.content().island.prohibitedZones) {
    if (z.kind != "water") continue;
    for (int x = z.cell.nx; x < z.cell.nx + z.sizeX; ++x)
      for (int y = z.cell.nz; y < z.cell.nz + z.sizeZ; ++y)
        if (m.inMap(x, y)) land[static_cast<size_t>(x) * static_cast<size_t>(sz) + static_cast<size_t>(y)] = 0;
  }
  auto isLand = [&](int x, int y) {
    return m.inMap(x, y) && land[static_cast<size_t>(x) * static_cast<size_t>(sz) + static_cast<size_t>(y)];
  };

  const float unit = static_cast<float>(m.cellSize) * 0.01f;
  const float w = m.W_H_RATE;
  auto at = [&](Vec2 c, Vec2 shift = {}) { return Vec2{(c.x - c.y) * unit, w * (c.x + c.y) * unit} + shift; };

  // One side of a land cell facing water: from a to b (cell coordinates), outward normal n,
  // and whether each end is a corner of the coast.
  struct Side {
    Vec2 a, b, n;
    bool cornerA, cornerB, facesViewer;
  };
  std::vector<Side> sides;
  for (int x = 0; x < sx; ++x)
    for (int y = 0; y < sz; ++y) {
      if (!isLand(x, y)) continue;
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // (dx, dy) is the water side; the side runs along the other axis.
      const int dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (auto& d : dirs) {
        if (isLand(x + d[0], y + d[1])) continue;
        Side s;
        s.n = {static_cast<float>(d[0]), static_cast<float>(d[1])};
        if (d[0] != 0) {
          float ex = d[0] < 0 ? fx : fx + 1;
          s.a = {ex, fy};
          s.b = {ex, fy + 1};
          s.cornerA = !isLand(x, y - 1) || isLand(x + d[0], y - 1);
          s.cornerB = !isLand(x, y + 1) || isLand(x + d[0], y + 1);
        } else {
          float ey = d[1] < 0 ? fy : fy + 1;
          s.a = {fx, ey};
          s.b = {fx + 1, ey};
          s.cornerA = !isLand(x - 1, y) || isLand(x - 1, y + d[1]);
          s.cornerB = !isLand(x + 1, y) || isLand(x + 1, y + d[1]);
        }
        s.facesViewer = d[0] < 0 || d[1] < 0;
        sides.push_back(s);
      }
    }
  auto strips = [&](float from, float to, Color c, Vec2 shift, bool viewerOnly) {
    for (const Side& s : sides) {
      if (viewerOnly && !s.facesViewer) continue;
      Vec2 along = s.b - s.a;
      Vec2 a = s.cornerA ? s.a - along * to : s.a, b = s.cornerB ? s.b + along * to : s.b;
      mesh_->addQuad(at(a + s.n * from, shift), at(b + s.n * from, shift), at(b + s.n * to, shift),
                     at(a + s.n * to, shift), c);
    }
  };
  strips(0.3f, 1.1f, kShallow, {}, false);
  strips(0.3f, 0.55f, kFoam, {}, false);
  strips(0.0f, 0.3f, kBank, {0, -0.45f * unit}, true);
  strips(0.0f, 0.3f, kSand, {}, false);
  for (int x = 0; x < sx; ++x)
    for (int y = 0; y < sz; ++y) {
      if (!isLand(x, y)) continue;
      Vec2 c{static_cast<float>(x), static_cast<float>(y)};
      mesh_->addQuad(at(c), at(c + Vec2{1, 0}), at(c + Vec2{1, 1}), at(c + Vec2{0, 1}),
                     (x + y) % 2 ? kGrassB : kGrassA);
    }
}

IslandGround* installIslandGround(Game& game) {
  Node* n = game.scene().world().adopt(std::make_unique<Node>("Ground"), 0);
  n->add<Mesh>();
  return n->add<IslandGround>();
}

}  // namespace farmisle
