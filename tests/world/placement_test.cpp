// Placing, lifting, moving and mirroring buildings; what confirming a purchase pays and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/mesh.h"
#include "ui/widgets/widgets.h"
#include "world/building_installers.h"
#include "world/building_template.h"
#include "world/dialog_move.h"
#include "world/scene_cells.h"
#include "world_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct Placement : WorldFixture {
  bool barOpen() { return game->the<DialogMove>()->isOpen(); }
  bool confirmEnabled() { return ui::isEnabled(*game->the<DialogMove>()->buttonYes); }
  bool hudShown() { return find("GUI")->shown(); }
  bool gridShown() { return find("Manager/Luoi")->shown(); }
};

}  // namespace

TEST_F(Placement, ANewBuildingFollowsTheBarAndCancellingRemovesItUnpaid) {
  play();
  const int usd = store.getInt(keys::usd);
  const int badge = store.getInt(keys::sliconnhadan);
  GridObject* g = buy(0, 0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "nhadan00");
  EXPECT_EQ(store.getInt(keys::move), 2);
  EXPECT_TRUE(barOpen());
  EXPECT_EQ(game->the<DialogMove>()->tenOB, "nhadan00");
  EXPECT_FALSE(hudShown());
  EXPECT_TRUE(gridShown());
  EXPECT_EQ(find("nhadan00")->depth, -4);
  EXPECT_TRUE(find("nhadan00/lift")->shown());
  EXPECT_FALSE(find("nhadan00/nha")->shown());

  // Being placed, the building follows the pointer and the map stays where it is.
  Vec2 cam = game->camera().position;
  Cell target = room(*g, {cellOf("nhadan00").nx + 4, cellOf("nhadan00").nz + 2});
  dragTo("nhadan00", target);
  EXPECT_EQ(cellOf("nhadan00").nx, target.nx);
  EXPECT_EQ(cellOf("nhadan00").nz, target.nz);
  EXPECT_EQ(game->camera().position, cam);

  click("DialogMove/btnNo");
  EXPECT_FALSE(exists("nhadan00"));
  EXPECT_EQ(store.getInt(keys::move), 1);
  EXPECT_FALSE(barOpen());
  EXPECT_TRUE(hudShown());
  EXPECT_FALSE(gridShown());
  EXPECT_EQ(store.getInt(keys::usd), usd);
  EXPECT_EQ(store.getInt(keys::slnha(BuildingCategory::NhaDan, 0)), 0);
  EXPECT_FALSE(store.hasKey("shopnhadan0"));
  EXPECT_EQ(store.getInt(keys::sliconnhadan), badge);
  EXPECT_FALSE(store.hasKey("xnhadan00"));
  EXPECT_EQ(at(target), 0);
}

TEST_F(Placement, APlacedBuildingLiftsAfterAOneSecondHoldFreeOnItsOwnSpotAndCancelsHome) {
  play();
  buy(4, 0);
  placeAndConfirm("trangtri00");
  seconds(1);
  const Cell home = cellOf("trangtri00");
  const float x = store.getFloat("xtrangtri00");
  ASSERT_EQ(at(home), 1);
  GridObject& g = building("trangtri00");

  hold("trangtri00", 0.5);  // a short press lifts nothing
  EXPECT_FALSE(g.checkMove);
  EXPECT_EQ(store.getInt(keys::move), 1);

  hold("trangtri00", 1.1);
  ASSERT_TRUE(g.checkMove);
  EXPECT_EQ(store.getInt(keys::move), 2);
  // Its own cells are freed before the spot is tested: it may be put straight back.
  EXPECT_EQ(at(home), 0);
  EXPECT_FALSE(g.taken());
  EXPECT_EQ(g.footprintTint(), GridObject::kFreeTint);
  EXPECT_EQ(find("trangtri00/lift/footprint")->get<Mesh>()->vertices[0].color, GridObject::kFreeTint);
  EXPECT_TRUE(confirmEnabled());

  Cell away = room(g, {home.nx + 3, home.nz});
  dragTo("trangtri00", away);
  EXPECT_FALSE(g.taken());
  EXPECT_TRUE(confirmEnabled());
  dragTo("trangtri00", home);  // its own old cell is free now
  EXPECT_FALSE(g.taken());
  dragTo("trangtri00", away);

  click("DialogMove/btnNo");
  EXPECT_FALSE(g.checkMove);
  EXPECT_EQ(cellOf("trangtri00").nx, home.nx);
  EXPECT_EQ(cellOf("trangtri00").nz, home.nz);
  EXPECT_EQ(at(home), 1);
  EXPECT_EQ(at(away), 0);
  EXPECT_EQ(store.getFloat("xtrangtri00"), x);
  EXPECT_EQ(store.getInt(keys::move), 1);
  EXPECT_EQ(find("trangtri00")->depth, 0);
  seconds(0.5);  // put down, it is still being built
  EXPECT_TRUE(find("trangtri00/congtrinh")->shown());
  EXPECT_FALSE(find("trangtri00/lift")->shown());

  // Lifted and confirmed where it stands: back on its cells, nothing paid.
  const int usd = store.getInt(keys::usd);
  hold("trangtri00", 1.1);
  ASSERT_TRUE(g.checkMove);
  click("DialogMove/btnYes");
  EXPECT_FALSE(g.checkMove);
  EXPECT_EQ(cellOf("trangtri00").nx, home.nx);
  EXPECT_EQ(cellOf("trangtri00").nz, home.nz);
  EXPECT_EQ(at(home), 1);
  EXPECT_EQ(store.getInt(keys::usd), usd);
  EXPECT_EQ(store.getInt(keys::slnha(BuildingCategory::TrangTri, 0)), 1);
}

TEST_F(Placement, APlacedBuildingNextToAnotherStillShowsTheOtherAsTaken) {
  play();
  // The island's two field plots stand side by side: lifting one frees only its own cells.
  GridObject& g = building("nhadacbiet00");
  const Cell home = cellOf("nhadacbiet00"), other = cellOf("nhadacbiet01");
  hold("nhadacbiet00", 1.1);
  ASSERT_TRUE(g.checkMove);
  EXPECT_FALSE(g.taken());
  EXPECT_EQ(at(other), 1);
  dragTo("nhadacbiet00", other);
  EXPECT_TRUE(g.taken());
  EXPECT_FALSE(confirmEnabled());
  dragTo("nhadacbiet00", home);
  EXPECT_FALSE(g.taken());
  click("DialogMove/btnYes");
  EXPECT_EQ(at(home), 1);
  EXPECT_EQ(cellOf("nhadacbiet00").nx, home.nx);
}

TEST_F(Placement, AMovedBuildingIsNeitherPaidNorCountedAgain) {
  play();
  buy(0, 0);
  placeAndConfirm("nhadan00");
  const int usd = store.getInt(keys::usd), timexay = store.getInt(keys::timexay);
  const int left = store.getInt("timexaynhadan00");
  hold("nhadan00", 1.1);
  Cell home = cellOf("nhadan00");
  Cell away = room(building("nhadan00"), {home.nx, home.nz + 4});
  dragTo("nhadan00", away);
  click("DialogMove/btnYes");
  EXPECT_EQ(store.getInt(keys::usd), usd);
  EXPECT_EQ(store.getInt(keys::slnha(BuildingCategory::NhaDan, 0)), 1);
  EXPECT_EQ(store.getInt(keys::timexay), timexay);
  EXPECT_EQ(at(home), 0);
  EXPECT_EQ(at(away), 1);
  EXPECT_EQ(cellOf("nhadan00").nx, away.nx);
  // Its construction simply went on.
  EXPECT_LT(store.getInt("timexaynhadan00"), left);
  seconds(0.5);
  EXPECT_TRUE(find("nhadan00/congtrinh")->shown());
}

TEST_F(Placement, ATakenSpotIsRedAndCannotBeConfirmed) {
  play();
  GridObject* g = buy(4, 0);
  ASSERT_NE(g, nullptr);
  // The warehouse's cells are taken.
  dragTo("trangtri00", {32, 16});
  EXPECT_TRUE(g->taken());
  EXPECT_FALSE(confirmEnabled());
  click("DialogMove/btnYes");  // a disabled button swallows the click
  EXPECT_TRUE(g->checkMove);
  EXPECT_FALSE(store.hasKey("xtrangtri00"));
  // Beyond the map's edge nothing is free either.
  g->node().setWorldPosition(manager().cellCornerWorld(-3, 10));
  g->checkTrung();
  EXPECT_TRUE(g->taken());

  placeAndConfirm("trangtri00");
  EXPECT_FALSE(g->checkMove);
  EXPECT_TRUE(store.hasKey("xtrangtri00"));
}

TEST_F(Placement, ConfirmingWithoutTheMoneyTellsSoAndKeepsTheBarOpen) {
  play();
  buy(0, 0);  // a thatched hut: 150
  store.setInt(keys::usd, 149);
  dragTo("nhadan00", room(building("nhadan00"), cellOf("nhadan00")));
  click("DialogMove/btnYes");
  EXPECT_EQ(notice(), "Not enoug money");
  EXPECT_TRUE(barOpen());
  EXPECT_EQ(store.getInt(keys::move), 2);
  EXPECT_TRUE(building("nhadan00").checkMove);
  EXPECT_EQ(store.getInt(keys::usd), 149);
  EXPECT_FALSE(store.hasKey("xnhadan00"));
  EXPECT_EQ(store.getInt(keys::slnha(BuildingCategory::NhaDan, 0)), 0);
  EXPECT_EQ(store.getInt(keys::sodan), 5);

  store.setInt(keys::usd, 150);  // exactly the price
  click("DialogMove/btnYes");
  EXPECT_EQ(store.getInt(keys::usd), 0);
  EXPECT_FALSE(barOpen());
}

// What confirming a new building does, by category.
struct Confirmed {
  const char* label;
  int tab, row;
  const char* name;
  int price, exp;
  int sodan, sodanmax;   // change of each
  const char* shopKey;   // bought-row key, or null
  const char* badgeKey;  // badge counter, or null
  bool site;             // construction starts (tick, label)
};

class ConfirmByCategory : public Placement, public ::testing::WithParamInterface<Confirmed> {};

TEST_P(ConfirmByCategory, PaysCountsAndStartsConstruction) {
  const Confirmed& c = GetParam();
  play();
  seconds(1.1);  // the shop's badges are counted a second after the start
  const int usd = store.getInt(keys::usd), exp = store.getInt(keys::kinhnghiem);
  const int sodan = store.getInt(keys::sodan), sodanmax = store.getInt(keys::sodanmax);
  const int badge = c.badgeKey ? store.getInt(c.badgeKey) : 0;
  const int timexay = store.getInt(keys::timexay);
  GridObject* g = buy(c.tab, c.row);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->name(), c.name);
  const std::string count = std::string("sl") + std::string(c.name).substr(0, std::string(c.name).size() - 1);
  const int before = store.getInt(count);
  placeAndConfirm(c.name);

  EXPECT_EQ(store.getInt(keys::usd), usd - c.price);
  EXPECT_EQ(store.getInt(count), before + 1);
  EXPECT_EQ(store.getInt(keys::sodan), sodan + c.sodan);
  EXPECT_EQ(store.getInt(keys::sodanmax), sodanmax + c.sodanmax);
  if (c.shopKey) {
    EXPECT_EQ(store.getInt(c.shopKey), 1);
  }
  if (c.badgeKey) {
    EXPECT_EQ(store.getInt(c.badgeKey), badge - 1);
  }
  EXPECT_EQ(store.getInt(keys::quay(c.name)), 1);
  EXPECT_EQ(store.getInt(keys::timexay), timexay + 10);
  EXPECT_EQ(g->timegoc, timexay);
  EXPECT_EQ(store.hasKey(keys::timexay(c.name)), c.site);
  EXPECT_FALSE(find(std::string(c.name) + "/nha")->active());
  EXPECT_TRUE(find(std::string(c.name) + "/congtrinh")->active());
  if (c.site) {
    EXPECT_NE(text(std::string(c.name) + "/txtTen"), "");
  }
  // The experience is paid when its fly-in lands.
  EXPECT_EQ(store.getInt(keys::kinhnghiem), exp);
  seconds(4);
  EXPECT_EQ(store.getInt(keys::kinhnghiem), exp + c.exp);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, ConfirmByCategory,
    ::testing::Values(
        Confirmed{"House", 0, 0, "nhadan00", 150, 1, 5, 0, "shopnhadan0", "sliconnhadan", true},
        Confirmed{"Community", 1, 0, "nhacongdong00", 300, 2, 0, 20, "shopcongdong0", "sliconcongdong", true},
        Confirmed{"Commercial", 2, 0, "nhathuongmai120", 500, 2, 0, 0, "shopthuongmai0", "sliconthuongmai", true},
        Confirmed{"FieldPlot", 3, 0, "nhadacbiet02", 50, 1, 0, 0, "shopdacbiet0", "slicondacbiet", false},
        Confirmed{"Garage", 3, 5, "nhadacbiet10", 1200, 6, 0, 0, "shopdacbiet5", "slicondacbiet", true},
        Confirmed{"Decoration", 4, 0, "trangtri00", 60, 1, 0, 0, nullptr, nullptr, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Placement, AMirrorChosenBeforeConfirmingSurvivesARestart) {
  play();
  buy(0, 0);
  click("DialogMove/btnRotate");
  EXPECT_EQ(store.getInt("quaynhadan00"), 2);
  EXPECT_LT(find("nhadan00/nha")->localScale.x, 0);
  EXPECT_LT(find("nhadan00/lift/huong")->localScale.x, 0);
  placeAndConfirm("nhadan00");
  EXPECT_EQ(store.getInt("quaynhadan00"), 2);
  startGame();
  EXPECT_TRUE(building("nhadan00").mirrored());
  EXPECT_LT(find("nhadan00/nha")->localScale.x, 0);
  EXPECT_LT(find("nhadan00/lift/huong")->localScale.x, 0);
  // Still being built: the site is mirrored, its panel anchor is not.
  EXPECT_LT(find("nhadan00/congtrinh")->localScale.x, 0);
  EXPECT_GT(find("nhadan00/congtrinh")->worldScale().x * find("nhadan00/congtrinh/panel")->localScale.x, 0);
  // Mirroring again turns it back.
  hold("nhadan00", 1.1);
  click("DialogMove/btnRotate");
  EXPECT_EQ(store.getInt("quaynhadan00"), 1);
  EXPECT_GT(find("nhadan00/nha")->localScale.x, 0);
}

// A purchase mirrored and then cancelled leaves no mirror behind: the row bought again starts
// facing the usual way, also after a restart.
TEST_F(Placement, ACancelledPurchaseTakesItsMirrorAway) {
  play();
  buy(0, 0);
  click("DialogMove/btnRotate");
  click("DialogMove/btnNo");
  EXPECT_FALSE(store.hasKey("quaynhadan00"));
  for (bool restart : {false, true}) {
    if (restart) startGame();
    ASSERT_NE(buy(0, 0), nullptr);
    EXPECT_FALSE(building("nhadan00").mirrored());
    EXPECT_GT(find("nhadan00/lift/huong")->localScale.x, 0);
    click("DialogMove/btnNo");
  }
}

TEST_F(Placement, DuringTheTutorialPlacedBuildingsStayAndCancelDoesNothing) {
  play();
  buy(4, 0);
  placeAndConfirm("trangtri00");
  store.setInt(keys::huongdan, 40);
  hold("trangtri00", 1.5);
  EXPECT_FALSE(building("trangtri00").checkMove);
  EXPECT_EQ(store.getInt(keys::move), 1);

  GridObject* g = buy(0, 0);
  ASSERT_NE(g, nullptr);
  click("DialogMove/btnNo");
  EXPECT_TRUE(exists("nhadan00"));
  EXPECT_TRUE(g->checkMove);
  EXPECT_TRUE(barOpen());
}

TEST_F(Placement, TheTutorialAdvancesWhenThePlotFindsAFreeSpotAndWhenItIsConfirmed) {
  startGame();  // a new game: the tour is at step 2
  store.setInt(keys::huongdan, 4);
  GridObject* g = buy(3, 0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(store.getInt(keys::huongdan), 5);  // the row bought
  dragTo("nhadacbiet02", room(*g, {cellOf("nhadacbiet02").nx + 2, cellOf("nhadacbiet02").nz}));
  EXPECT_EQ(store.getInt(keys::huongdan), 6);  // on a free spot, before confirming
  click("DialogMove/btnYes");
  EXPECT_EQ(store.getInt(keys::huongdan), 7);
  // Built during the tour: three seconds.
  EXPECT_EQ(g->time, 3);
}

TEST_F(Placement, PicturesAreSizedToTheirFootprint) {
  play();
  // A pen: the commercial row selling catalogue id 0.
  const auto& rows = game->the<DialogShop>()->mangShop[2]->rows;
  auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->id == 0; });
  ASSERT_NE(row, rows.end());
  GridObject* pen = buy(2, static_cast<int>(row - rows.begin()));
  ASSERT_NE(pen, nullptr);
  const std::string P = pen->node().name();
  Manager& m = manager();
  // The box of the footprint's rhombus, from its corner cells.
  auto footprintBox = [&](const Node& n, int sx, int sz) {
    Vec2 o = n.worldPosition();
    Vec2 c[4] = {o + m.NodeToLocalPos(0, 0), o + m.NodeToLocalPos(sx, 0), o + m.NodeToLocalPos(sx, sz),
                 o + m.NodeToLocalPos(0, sz)};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  struct Case {
    std::string building;
    std::string picture;  // child path of the ground picture
    const char* shape;
    bool floats = false;  // lifted: bobs above the footprint
  };
  for (const Case& k : {Case{"nhadacbiet00", "nhadacbiet00/nha/pic", "shape:field"},
                        Case{"nhadacbiet01", "nhadacbiet01/congtrinh/pic", "shape:field"},
                        Case{P, P + "/lift/huong", "shape:pen", true}, Case{P, P + "/nha/pic", "shape:pen"}}) {
    SCOPED_TRACE(k.picture);
    const GridObject& g = building(k.building);
    Node* pic = find(k.picture);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->sprite->picture, k.shape);
    Rect want = footprintBox(*find(k.building), g.grid.sizeX, g.grid.sizeZ), got = pic->worldRect();
    EXPECT_NEAR(got.x, want.x, 1e-4);
    if (!k.floats) {
      EXPECT_NEAR(got.y, want.y, 1e-4);
    }
    EXPECT_NEAR(got.w, want.w, 1e-4);
    EXPECT_NEAR(got.h, want.h, 1e-4);
  }
  // Standing buildings still rise above their footprint.
  const GridObject& wh = building("WareHouse");
  EXPECT_GT(find("WareHouse/nha/pic")->worldRect().h, footprintBox(*find("WareHouse"), wh.grid.sizeX, wh.grid.sizeZ).h);
  // And are as wide as their footprint's rhombus, over its middle: the 3x3 seaport three cells
  // wide, the 4x4 warehouse four, a 1x1 decoration one.
  click("DialogMove/btnNo");  // the pen goes back to the shop
  frames(1);
  GridObject* tree = buy(4, 0);
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->grid.sizeX, 1);
  for (const std::string& name :
       {std::string("WareHouse"), std::string("nha_quanly"), std::string("Truck"), tree->node().name()}) {
    SCOPED_TRACE(name);
    const GridObject& g = building(name);
    Rect want = footprintBox(*find(name), g.grid.sizeX, g.grid.sizeZ), got = find(name + "/nha/pic")->worldRect();
    EXPECT_NEAR(got.w, want.w, 1e-4);
    EXPECT_NEAR(got.centre().x, want.centre().x, 1e-4);
  }
}

TEST_F(Placement, LowerBuildingsDrawInFront) {
  play();
  buy(4, 0);
  Cell c = room(building("trangtri00"), {30, 22});
  dragTo("trangtri00", c);
  click("DialogMove/btnYes");
  buy(4, 1);
  dragTo("trangtri10", room(building("trangtri10"), {c.nx - 2, c.nz - 2}));
  click("DialogMove/btnYes");
  int front = find("trangtri10/nha/pic")->sprite->order, back = find("trangtri00/nha/pic")->sprite->order;
  EXPECT_GT(front, back);
  EXPECT_EQ(back, static_cast<int>(std::nearbyint((40.0 - find("trangtri00/nha")->worldPosition().y) * 100)));
}

// After a move every shown picture of a building (its named parts, the warehouse's sign and
// fan included) draws by the building's new height, so a building moved behind another draws
// behind all of it.
TEST_F(Placement, AMoveReSortsEveryPictureOfTheBuildingAtOnce) {
  auto shownOrders = [](const Node& root) {
    std::vector<int> out;
    std::vector<const Node*> todo{&root};
    while (!todo.empty()) {
      const Node* n = todo.back();
      todo.pop_back();
      if (!n->shown()) continue;
      if (n->sprite && !n->sprite->picture.empty()) out.push_back(n->sprite->order);
      for (auto& c : n->children()) todo.push_back(c.get());
    }
    return out;
  };
  struct Case {
    const char* mover;
    Cell target;
  };
  for (Case c : {Case{"Market", {33, 22}}, Case{"WareHouse", {40, 26}}, Case{"WareHouse", {20, 12}}}) {
    SCOPED_TRACE(std::string(c.mover) + " to " + std::to_string(c.target.nx) + "," + std::to_string(c.target.nz));
    play(3);
    // Lifted as a one-second hold would (the warehouse's crate takes its presses).
    building(c.mover).setFootprint(0);
    building(c.mover).BeginMove();
    dragTo(c.mover, room(building(c.mover), c.target));
    click("DialogMove/btnYes");
    seconds(1);
    const int own = drawOrderForHeight(find(std::string(c.mover) + "/nha")->worldPosition().y);
    for (int o : shownOrders(*find(c.mover))) EXPECT_NEAR(o, own, 10);
    if (std::string(c.mover) == "Market") {
      EXPECT_LT(std::ranges::max(shownOrders(*find("Market"))), std::ranges::min(shownOrders(*find("WareHouse"))));
    }
  }
}

// A parcel opened under a building clears its land when it starts; the building, restored at
// start, still stands on taken cells.
namespace {
class OpenedLand : public Behaviour, public SceneCells {
 public:
  Cell from{20, 15};
  int size = 12;
  void start() override { applyCellsOnce(); }

 protected:
  void applyCells() override {
    Manager* m = game().the<Manager>();
    for (int i = 0; i < size; ++i)
      for (int j = 0; j < size; ++j) m->cell(m->myArray, from.nx + i, from.nz + j) = 0;
  }
};
}  // namespace

TEST_F(Placement, SceneObjectsApplyTheirCellsBeforeRestoredBuildingsMarkTheirs) {
  play();
  buy(4, 0);
  dragTo("trangtri00", room(building("trangtri00"), {26, 20}));
  click("DialogMove/btnYes");
  Cell c = cellOf("trangtri00");
  startScene(kPlaySceneName, [](Game& g) {
    buildPlayScene(g);
    g.scene().world().addChild("modat")->add<OpenedLand>();  // starts after every building
  });
  EXPECT_EQ(cellOf("trangtri00").nx, c.nx);
  EXPECT_EQ(at(c), 1);
}

TEST_F(Placement, InstallersReachBuildingsMadeBeforeAndAfterThem) {
  play();
  buy(4, 0);
  placeAndConfirm("trangtri00");
  int calls = 0;
  game->the<BuildingInstallers>()->add(GridObject::Loai::trangtri, 0, [&calls](Node& n, GridObject& g) {
    EXPECT_EQ(&g, n.get<GridObject>());
    ++calls;
  });
  EXPECT_EQ(calls, 1);
  game->the<BuildingInstallers>()->add(GridObject::Loai::nhadan, BuildingInstallers::kAnyId,
                                       [&calls](Node&, GridObject&) { calls += 10; });
  EXPECT_EQ(calls, 1);
  buy(4, 0);  // another tree
  EXPECT_EQ(calls, 2);
  click("DialogMove/btnNo");
  buy(0, 0);
  EXPECT_EQ(calls, 12);
}

TEST_F(Placement, TheIslandsTradingBuildingsStayWhereTheyAre) {
  // A long press on the seaport, the market stand or the truck lifts nothing: their first
  // move would otherwise pass for a purchase and start a construction site.
  play();
  const int timexay = store.getInt(keys::timexay);
  for (const char* name : {"nha_quanly", "Market", "Truck"}) {
    SCOPED_TRACE(name);
    hold(name, 1.5);
    EXPECT_FALSE(building(name).checkMove);
    EXPECT_EQ(store.getInt(keys::move), 1);
    EXPECT_FALSE(find("DialogMove/bar")->active());
    EXPECT_EQ(store.getInt(keys::timexay), timexay) << "no later construction grows longer";
    EXPECT_FALSE(store.hasKey(keys::timexay(name)));
  }
}

// A tour player who drops the bought plot on a taken spot is told why the tick is greyed.
TEST_F(Placement, DuringTheTourADropOnATakenSpotSaysWhy) {
  startGame();
  store.setInt(keys::huongdan, 4);
  GridObject* g = buy(3, 0);
  ASSERT_NE(g, nullptr);
  dragTo("nhadacbiet02", cellOf("nhadacbiet00"));
  ASSERT_TRUE(g->taken());
  bool told = false;
  for (Node* n : game->scene().findAll("ThongBao"))
    if (!n->destroyed() && n->child(0) && n->child(0)->label &&
        n->child(0)->label->text == "Can't put in this position!")
      told = true;
  EXPECT_TRUE(told);
}
