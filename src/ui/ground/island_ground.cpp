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

struct Run {  // cells nz0 <= nz < nz1 of one row nx
  int nx, nz0, nz1;
};

}  // namespace

void IslandGround::start() {
  mesh_ = node().get<Mesh>();
  if (!mesh_) mesh_ = node().add<Mesh>();
  build();
}

// How: each row of land cells becomes runs; every run is drawn as a parallelogram several
// times, grown by a margin, from the outermost ring (shallow water) to the grass, so each
// ring shows only where land meets water. The checker cells go on top.
void IslandGround::build() {
  Manager* m = game().the<Manager>();
  if (!m || !mesh_) return;
  node().setWorldPosition(m->node().worldPosition());
  mesh_->clear();
  mesh_->layer = kLayer;
  mesh_->order = -1000000;

  const int sx = m->sizeX, sz = m->sizeZ;
  std::vector<char> land(static_cast<size_t>(sx) * static_cast<size_t>(sz), 1);
  for (const ZoneLayout& z : m->content().island.prohibitedZones) {
    if (z.kind != "water") continue;
    for (int x = z.cell.nx; x < z.cell.nx + z.sizeX; ++x)
      for (int y = z.cell.nz; y < z.cell.nz + z.sizeZ; ++y)
        if (m->inMap(x, y)) land[static_cast<size_t>(x) * static_cast<size_t>(sz) + static_cast<size_t>(y)] = 0;
  }
  auto isLand = [&](int x, int y) {
    return land[static_cast<size_t>(x) * static_cast<size_t>(sz) + static_cast<size_t>(y)];
  };

  std::vector<Run> runs;
  for (int x = 0; x < sx; ++x) {
    int y = 0;
    while (y < sz) {
      if (!isLand(x, y)) {
        ++y;
        continue;
      }
      int start = y;
      while (y < sz && isLand(x, y)) ++y;
      runs.push_back({x, start, y});
    }
  }

  const float unit = static_cast<float>(m->cellSize) * 0.01f;
  const float w = m->W_H_RATE;
  auto at = [&](float nx, float nz, Vec2 shift = {}) { return Vec2{(nx - nz) * unit, w * (nx + nz) * unit} + shift; };
  auto ring = [&](float grow, Color c, Vec2 shift) {
    for (const Run& r : runs) {
      float x0 = static_cast<float>(r.nx) - grow, x1 = static_cast<float>(r.nx + 1) + grow;
      float z0 = static_cast<float>(r.nz0) - grow, z1 = static_cast<float>(r.nz1) + grow;
      mesh_->addQuad(at(x0, z0, shift), at(x1, z0, shift), at(x1, z1, shift), at(x0, z1, shift), c);
    }
  };
  ring(1.1f, kShallow, {});
  ring(0.55f, kFoam, {});
  ring(0.3f, kBank, {0, -0.45f * unit});
  ring(0.3f, kSand, {});
  ring(0, kGrassA, {});
  for (int x = 0; x < sx; ++x)
    for (int y = 0; y < sz; ++y) {
      if (!isLand(x, y) || (x + y) % 2 == 0) continue;
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      mesh_->addQuad(at(fx, fy), at(fx + 1, fy), at(fx + 1, fy + 1), at(fx, fy + 1), kGrassB);
    }
}

IslandGround* installIslandGround(Game& game) {
  Node* n = game.scene().world().adopt(std::make_unique<Node>("Ground"), 0);
  n->add<Mesh>();
  return n->add<IslandGround>();
}

}  // namespace farmisle
