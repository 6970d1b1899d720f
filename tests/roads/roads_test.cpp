#include "core/content/picture_id.h"
#include "platform/mesh.h"
#include "roads_fixture.h"
#include "world/luoi.h"

namespace farmisle::testing {
namespace {

class RoadsTest : public RoadsFixture {};

// Free land in the starting area, clear of the island's buildings and roads.
constexpr int X0 = 24, Z0 = 16;

TEST_F(RoadsTest, RoadModeSwitchesTheMapModeAndIsRefusedDuringTheTour) {
  startGame();  // the tour runs
  click("BatTatVeDuong");
  EXPECT_FALSE(manager().checkVeDuong);
  // The stored mode is 1 when the map is free and 2 while it is being edited.
  EXPECT_EQ(store.getInt(keys::move), 1);

  play();
  roadMode();
  EXPECT_TRUE(manager().checkVeDuong);
  EXPECT_EQ(store.getInt(keys::move), 2);
  EXPECT_TRUE(find("dialogLamDuong")->shown());
  click("dialogLamDuong/huyDuong");
  EXPECT_TRUE(manager().checkHuyDuong);
  click("dialogLamDuong/BatTatVeDuong");
  EXPECT_FALSE(manager().checkVeDuong);
  // Leaving road mode also ends removal, so the next visit starts by laying tiles again.
  EXPECT_FALSE(manager().checkHuyDuong);
  EXPECT_EQ(store.getInt(keys::move), 1);
  EXPECT_FALSE(find("dialogLamDuong")->shown());
}

TEST_F(RoadsTest, RoadModeWaitsWhileABuildingIsBeingPlaced) {
  play();
  click("btnShop");
  click("DialogShop/ChonShop3");
  click("ShopNhaDacBiet/row0");
  ASSERT_TRUE(find("DialogMove/bar")->shown());
  // Placing a building uses the same mode value as road building. A 2 alone therefore does not
  // show who holds the map, which is why the road flag and dialog are checked as well.
  ASSERT_EQ(store.getInt(keys::move), 2);
  roadMode();
  EXPECT_FALSE(manager().checkVeDuong);
  EXPECT_FALSE(find("dialogLamDuong")->shown());
  EXPECT_EQ(store.getInt(keys::move), 2);
  // Cancelled, the building leaves the map to the roads.
  click("DialogMove/bar/btnNo");
  ASSERT_EQ(store.getInt(keys::move), 1);
  roadMode();
  EXPECT_TRUE(manager().checkVeDuong);
  EXPECT_EQ(store.getInt(keys::move), 2);
}

// A piece is the sum of the sides that have a road: 1 for x + 1, 2 for x - 1, 4 for z + 1 and 8
// for z - 1. The tee has both x sides and z - 1, so 1 + 2 + 8 gives 11.
TEST_F(RoadsTest, EachTileJoinsTheRoadsAroundIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> others;  // offsets of the other tiles laid
    int mask;                                 // the middle tile's piece
  };
  const Case cases[] = {
      {"alone", {}, 0},
      {"end toward x + 1", {{1, 0}}, 1},
      {"straight along x", {{1, 0}, {-1, 0}}, 3},
      {"straight along z", {{0, 1}, {0, -1}}, 12},
      {"corner", {{1, 0}, {0, 1}}, 5},
      {"other corner", {{-1, 0}, {0, -1}}, 10},
      {"tee", {{1, 0}, {-1, 0}, {0, -1}}, 11},
      {"crossing", {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, 15},
      {"diagonals do not join", {{1, 1}, {-1, -1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the tiles of the previous case, which would otherwise come back from the store and
    // join the new ones.
    store.deleteAll();
    play();
    roadMode();
    for (auto [dx, dz] : c.others) tapCell(X0 + 2 + dx, Z0 + 2 + dz);
    // The middle tile comes last, so it has to find the roads already lying around it.
    tapCell(X0 + 2, Z0 + 2);
    ObDuong* mid = roads().tileAt(X0 + 2, Z0 + 2);
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->piece(), c.mask);
    EXPECT_EQ(mid->node().childNamed("pic")->sprite->picture, roadPicture(c.mask));
  }
}

TEST_F(RoadsTest, RemovingATileRejoinsItsNeighboursAndFreesTheCell) {
  play();
  roadMode();
  lay({{X0, Z0}, {X0 + 1, Z0}, {X0 + 2, Z0}, {X0 + 1, Z0 + 1}});
  EXPECT_EQ(roads().tileAt(X0, Z0)->piece(), 1);
  // This tile has neighbours at x + 1, x - 1 and z + 1, so its piece is 1 + 2 + 4 = 7. Once it is
  // gone, the tiles around it touch no road and fall back to 0.
  EXPECT_EQ(roads().tileAt(X0 + 1, Z0)->piece(), 7);
  click("dialogLamDuong/huyDuong");
  tapCell(X0 + 1, Z0);
  EXPECT_EQ(roads().tileAt(X0 + 1, Z0), nullptr);
  EXPECT_EQ(taken(X0 + 1, Z0), 0);
  EXPECT_EQ(road(X0 + 1, Z0), 0);
  EXPECT_EQ(roads().tileAt(X0, Z0)->piece(), 0);
  EXPECT_EQ(roads().tileAt(X0 + 1, Z0 + 1)->piece(), 0);
  // In removal mode a release on a free cell lays nothing.
  tapCell(X0 + 5, Z0);
  EXPECT_EQ(roads().tileAt(X0 + 5, Z0), nullptr);
  // The counter tells how many tiles were ever laid; removing one does not lower it.
  EXPECT_EQ(store.getInt(keys::slduong), 4);
}

// In road mode only a tap on open ground lays a tile: not the end of a pan, not a release
// over the map of a press that began on the interface, not a tap on a car's bubble (which
// pays as ever).
TEST_F(RoadsTest, OnlyATapOnOpenGroundLaysARoad) {
  play();
  roadMode();
  game->camera().position = manager().cellCentreWorld(X0, Z0);
  const Vec2 cell = game->camera().worldToScreen(manager().cellCentreWorld(X0, Z0));
  InputRouter& in = game->input();
  // A pan from the cell, and one that ends on it.
  in.press(cell);
  frames(1);
  for (int k = 1; k <= 10; ++k) {
    in.move(cell + Vec2{8.f * k, 0});
    frames(1);
  }
  in.release(cell + Vec2{80, 0});
  frames(2);
  const Vec2 back = game->camera().worldToScreen(manager().cellCentreWorld(X0, Z0));
  in.press(back + Vec2{0, 90});
  frames(1);
  for (int k = 1; k <= 10; ++k) {
    in.move(back + Vec2{0, 90 - 9.f * k});
    frames(1);
  }
  in.release(back);
  frames(2);
  EXPECT_EQ(store.getInt(keys::slduong), 0);
  // Pressed on the panel's hint, released over the map.
  const Vec2 hint = find("dialogLamDuong/txtLamDuong")->worldPosition();
  in.press(hint);
  frames(1);
  in.move(cell);
  frames(1);
  in.release(cell);
  frames(2);
  EXPECT_EQ(store.getInt(keys::slduong), 0);

  // A car's bubble over a road: its tap pays and lays nothing under it.
  lay({{X0, Z0 + 3}, {X0 + 1, Z0 + 3}, {X0 + 2, Z0 + 3}, {X0 + 3, Z0 + 3}, {X0 + 4, Z0 + 3}, {X0 + 5, Z0 + 3}});
  ASSERT_EQ(cars().size(), 1u);
  OtoDi& car = *cars().front();
  for (int k = 0; k < 600 && !car.icon->active(); ++k) frames(1);
  ASSERT_TRUE(car.icon->active());
  const int laid = store.getInt(keys::slduong);
  const int usd = store.getInt(keys::usd), xp = store.getInt(keys::kinhnghiem);
  game->camera().position = car.icon->worldPosition();
  const Vec2 bubble = game->camera().worldToScreen(car.icon->worldPosition());
  in.press(bubble);
  frames(1);
  in.release(bubble);
  frames(2);
  EXPECT_FALSE(car.icon->active());
  seconds(3);  // what it pays flies to its counter first
  EXPECT_EQ(store.getInt(keys::slduong), laid);
  EXPECT_TRUE(store.getInt(keys::usd) > usd || store.getInt(keys::kinhnghiem) > xp);
}

TEST_F(RoadsTest, TheGridShownInRoadModeFollowsTheTilesLaidAndRemoved) {
  play();
  roadMode();
  // Counts the grid vertices in the taken colour. Buildings already contribute some, so the test
  // compares differences, with the first tile setting how many vertices one cell adds.
  auto taken = [this] {
    int n = 0;
    for (const MeshVertex& v : find("Manager/Luoi")->get<Mesh>()->vertices) n += v.color == Luoi::kTakenColor;
    return n;
  };
  const int before = taken();
  tapCell(X0, Z0);
  const int oneTile = taken() - before;
  EXPECT_GT(oneTile, 0);
  tapCell(X0 + 1, Z0);
  EXPECT_EQ(taken(), before + 2 * oneTile);
  click("dialogLamDuong/huyDuong");
  tapCell(X0, Z0);
  EXPECT_EQ(taken(), before + oneTile);
}

TEST_F(RoadsTest, ATakenCellShowsTheNoticeAndLaysNothing) {
  play();
  roadMode();
  // A tap on a building is the building's: no tile, and no notice either.
  Cell house = manager().cellAt(find("WareHouse")->worldPosition());
  tapCell(house.nx + 1, house.nz + 1);
  EXPECT_EQ(store.getInt(keys::slduong), 0);
  EXPECT_EQ(game->scene().find("ThongBao"), nullptr);
  // A second tile on a road is refused with the notice.
  tapCell(X0, Z0);
  tapCell(X0, Z0);
  EXPECT_EQ(store.getInt(keys::slduong), 1);
  Node* n = game->scene().find("ThongBao");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->child(0)->label->text, "Can't put in this position!");
}

TEST_F(RoadsTest, EverySixthTileLaidBringsACar) {
  play();
  roadMode();
  std::vector<int> after;
  for (int k = 0; k < 12; ++k) {
    tapCell(X0 - 1 + k % 6, Z0 + k / 6);
    after.push_back(store.getInt(keys::sloto));
  }
  EXPECT_EQ(after, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(cars().size(), 2u);
}

TEST_F(RoadsTest, RemovedTilesStayRemovedAfterARestartAndNumbersAreNeverReused) {
  play(true);
  roadMode();
  for (int k = 0; k < 5; ++k) tapCell(X0 + k, Z0);
  click("dialogLamDuong/huyDuong");
  tapCell(X0 + 3, Z0);  // duong3
  // One of the island's roads that no building's picture stands over.
  const RoadLayout* own = nullptr;
  for (const RoadLayout& r : shippedContent().island.roads) {
    game->camera().position = manager().cellCentreWorld(r.cell.nx, r.cell.nz);
    if (!game->input().hitTest(game->camera().worldToScreen(manager().cellCentreWorld(r.cell.nx, r.cell.nz)))) {
      own = &r;
      break;
    }
  }
  ASSERT_NE(own, nullptr);
  Cell scene = own->cell;
  const std::string sceneName = own->name;
  tapCell(scene.nx, scene.nz);
  EXPECT_EQ(store.getInt(keys::huy(sceneName)), 1);
  EXPECT_FALSE(store.hasKey(keys::x("duong3")));

  startGame();
  for (int k : {0, 1, 2, 4}) EXPECT_NE(roads().tileAt(X0 + k, Z0), nullptr) << k;
  EXPECT_EQ(roads().tileAt(X0 + 3, Z0), nullptr);
  EXPECT_EQ(taken(X0 + 3, Z0), 0);
  EXPECT_EQ(roads().tileAt(scene.nx, scene.nz), nullptr);
  EXPECT_EQ(game->scene().find(sceneName), nullptr);
  EXPECT_EQ(roads().tileAt(X0 + 2, Z0)->piece(), 2);
  roadMode();
  tapCell(X0 + 3, Z0);
  EXPECT_NE(game->scene().find("duong5"), nullptr);
  EXPECT_EQ(roads().tileAt(X0 + 2, Z0)->piece(), 3);
}

TEST_F(RoadsTest, AtStartAboutOneTileInSixBringsACarWithinTheCap) {
  // 54 tiles in a block: one in six brings about nine cars, which is also the cap.
  play();
  roadMode();
  lay(freeBlock(9));
  ASSERT_EQ(store.getInt(keys::slduong), 54);
  int spawned = 0, runs = 20;
  for (int run = 0; run < runs; ++run) {
    options.seed = static_cast<uint64_t>(run + 7);
    startGame();
    EXPECT_LE(store.getInt(keys::sloto), 9);
    EXPECT_EQ(static_cast<int>(cars().size()), store.getInt(keys::sloto));
    spawned += store.getInt(keys::sloto);
  }
  EXPECT_GT(spawned, runs * 5);
  EXPECT_LE(spawned, runs * 9);
}

}  // namespace
}  // namespace farmisle::testing
