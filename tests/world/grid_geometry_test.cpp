// The cell mapping: corners and centres, the cell of a point (rounding halves to even,
// truncation toward zero), snapping, and the occupancy array at and beyond the map's edge.
#include "core/grid_geometry.h"

#include <gtest/gtest.h>

#include "core/manager.h"
#include "platform/device.h"
#include "platform/device_clock.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"

using namespace farmisle;

namespace {

GridSettings grid(int c = 100, float w = 0.5f) {
  GridSettings g;
  g.cellSize = c;
  g.W_H_RATE = w;
  return g;
}

// A local point from grid units X (across) and the value Zc the cell formula computes.
Vec2 pointFor(float X, float Zc, float w = 0.5f) { return {X * 0.01f, (Zc * 2 * w + w * X) * 0.01f}; }

}  // namespace

TEST(GridGeometry, CornersMapBackToTheirOwnCell) {
  struct {
    int nx, nz;
    Vec2 corner;
  } cases[] = {{0, 0, {0, 0}}, {1, 0, {1, 0.5f}}, {0, 1, {-1, 0.5f}}, {2, 3, {-1, 2.5f}}, {63, 63, {0, 63}}};
  GridSettings g = grid();
  for (auto& c : cases) {
    Vec2 p = g.NodeToLocalPos(c.nx, c.nz);
    EXPECT_FLOAT_EQ(p.x, c.corner.x) << c.nx << "," << c.nz;
    EXPECT_FLOAT_EQ(p.y, c.corner.y) << c.nx << "," << c.nz;
    EXPECT_EQ(g.FindNodeInMaps(p), (Vec2{static_cast<float>(c.nx), static_cast<float>(c.nz)})) << c.nx << "," << c.nz;
  }
  // Every corner of a large map and of a cell size whose float conversions do not come out even.
  for (GridSettings h : {grid(100, 0.5f), grid(37, 0.577f), grid(101, 0.6f)})
    for (int nx = 0; nx < 80; nx += 7)
      for (int nz = 0; nz < 80; nz += 3) {
        Cell c = h.cellOf(h.NodeToLocalPos(nx, nz));
        EXPECT_EQ(c.nx, nx);
        EXPECT_EQ(c.nz, nz);
      }
}

TEST(GridGeometry, CellOfAPointRoundsHalvesToEvenAndTruncatesTowardZero) {
  GridSettings g = grid();
  // The centre of cell (0, 0): Zc = 50 and xc = 50.
  EXPECT_EQ(g.FindNodeInMaps({0, 0.5f}), (Vec2{0, 0}));
  struct {
    float X, Zc;
    int nx, nz;
  } cases[] = {
      {0, 99.4f, 0, 0},                                     // nz: 99.4 stays under the edge
      {0, 99.5f, 1, 1},                                     // 99.5 rounds up to 100 (and X + zc = 100 too)
      {0, 98.5f, 0, 0},                                     // 98.5 rounds to 98 (halves to even, checked exactly below)
      {99.4f, 0, 0, 0},                                     // the same along nx, with zc = 0
      {99.5f, 0, 1, 0},  {98.5f, 0, 0, 0}, {0, -30, 0, 0},  // just below the lower edge: -30 / 100 truncates to 0
      {-50, 0, 0, 0},                                       // -50 / 100 = 0 along nx as well
      {0, -150, -1, -1},                                    // a whole cell and more below: off the map
      {-250, 0, -2, 0},
  };
  for (auto& c : cases) {
    Cell got = g.cellOf(pointFor(c.X, c.Zc));
    EXPECT_EQ(got.nx, c.nx) << "X=" << c.X << " Zc=" << c.Zc;
    EXPECT_EQ(got.nz, c.nz) << "X=" << c.X << " Zc=" << c.Zc;
  }
  EXPECT_EQ(roundHalfEven(98.5), 98);
  EXPECT_EQ(roundHalfEven(99.5), 100);
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  // Points far off the map still land on a cell far off the map.
  EXPECT_LT(g.cellOf({-1e12f, 3e12f}).nx, -1000);
}

TEST(GridGeometry, CentresUseHalfACellInWholeUnits) {
  GridSettings even = grid(100), odd = grid(101);
  EXPECT_EQ(even.NodeToCenterLocalPos(0, 0), (Vec2{0, 0.5f}));
  Vec2 p = odd.NodeToCenterLocalPos(1, 0);  // h = 50: a = 151, b = 50
  EXPECT_FLOAT_EQ(p.x, 1.01f);
  EXPECT_FLOAT_EQ(p.y, 0.5f * 2.01f);
  Cell c = odd.cellOf(odd.NodeToCenterLocalPos(4, 7));
  EXPECT_EQ(c.nx, 4);
  EXPECT_EQ(c.nz, 7);
}

// The map's own operations, in a scene whose grid origin is away from the world's.
struct MapGrid : ::testing::Test {
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game{store, clock, device};
  Manager* m = nullptr;

  void SetUp() override {
    Node* n = game.scene().world().addChild("Manager");
    n->localPosition = {3, -32};
    m = n->add<Manager>();
    m->sizeX = 8;
    m->sizeZ = 6;
    m->cellSize = 100;
    m->W_H_RATE = 0.5f;
    m->myArray.assign(48, 0);
  }
};

TEST_F(MapGrid, SnapsToCornersAtTheDragDepthOrOnTheGround) {
  Vec2 inside = m->cellCentreWorld(2, 3) + Vec2{0.2f, 0.05f};
  Manager::Point3 p = m->posNew(inside);
  EXPECT_EQ(p.z, -4);
  EXPECT_EQ(p.xy(), m->cellCornerWorld(2, 3));
  EXPECT_EQ(m->posStart(inside), m->cellCornerWorld(2, 3));
  EXPECT_EQ(m->FindNodeInMaps(inside), (Vec2{2, 3}));
  EXPECT_EQ(m->cellCornerWorld(0, 0), (Vec2{3, -32}));
}

TEST_F(MapGrid, CellsOffTheMapReadTakenAndAreNeverWritten) {
  m->SetArray(m->cellCentreWorld(7, 5));
  EXPECT_EQ(m->valueAt(m->cellCentreWorld(7, 5)), 1);
  m->RemoveArray(m->cellCentreWorld(7, 5));
  EXPECT_EQ(m->valueAt(m->cellCentreWorld(7, 5)), 0);
  std::vector<int32_t> before = m->myArray;
  // (Less than a cell below the lower edges a point still belongs to row or column 0.)
  for (Cell off : {Cell{8, 0}, Cell{0, 6}, Cell{-2, 2}, Cell{3, -2}, Cell{40, 40}}) {
    Vec2 w = m->cellCentreWorld(off.nx, off.nz);
    m->SetArray(w);
    m->RemoveArray(w);
    EXPECT_EQ(m->valueAt(w), 1) << off.nx << "," << off.nz;
  }
  EXPECT_EQ(m->myArray, before);
}
