// Residents' orders: drawing by level, the bubble and its ready marker following the stock,
// the order dialog's delivery (one item on two lines counted together) and completion with
// gold, the next order 10 to 19 seconds later, and a house finished while the game was closed.
#include <gtest/gtest.h>

#include <set>

#include "../factories/factory_fixture.h"
#include "inventory/stock.h"
#include "trade/dialog_don_hang.h"
#include "trade/icon_dan.h"
#include "trade/nha_dan.h"
#include "trade/order_rules.h"
#include "world/building_installers.h"
#include "world/construction_listener.h"

namespace farmisle::testing {
namespace {

namespace orr = order_rules;

// Checks orders at two levels. The OrderRules tests draw many orders straight from the content
// with fixed seeds and compare what turns up with the limits for a level. The OrdersTest cases run
// the whole game: a house is written to the save, the game restarts to build it, and an order is
// either awaited or saved under the house's name by giveOrder. From there the stock decides the
// ready marker, the dialog delivers or completes with gold, and the removal of the sldh key shows
// that the order is gone.
TEST(OrderRules, DrawsByLevel) {
  const Content& c = shippedContent();
  struct Case {
    int level;
    // Upper limits for the number of lines and for the quantity on a line. The levels 4 and 5, and
    // 9 and 10, lie on either side of the steps where the limits change.
    int maxLines, maxQty;
    std::set<int> kinds;
  } cases[] = {
      {1, 1, 2, {0}},    {4, 1, 2, {0}},        {5, 2, 2, {0, 1}},
      {9, 2, 2, {0, 1}}, {10, 3, 3, {0, 1, 2}}, {25, 3, 3, {0, 1, 2}},
  };
  // The seed is fixed, so the draws repeat from run to run. One generator serves all the cases, so
  // adding or moving a case changes the draws of those after it.
  Random rnd(7);
  for (const Case& k : cases) {
    std::set<int> kinds, counts, qtys;
    for (int n = 0; n < 400; ++n) {
      orr::Order o = orr::draw(c, k.level, rnd);
      counts.insert(static_cast<int>(o.lines.size()));
      int32_t sum = 0;
      for (const auto& l : o.lines) {
        kinds.insert(l.loaidh);
        qtys.insert(l.sl);
        ItemRef item = orr::itemOf(l);
        // This has to stop the test before the id is used as an index below. The cast turns a
        // negative id into a huge number, so that fails here too.
        ASSERT_LT(static_cast<size_t>(l.id), catalogueSize(c, item.loai));
        // Only items unlocked at the level are asked for.
        int capmo = l.loaidh == 0   ? c.ns.data[static_cast<size_t>(l.id)].capmo
                    : l.loaidh == 1 ? c.spNhaMay.data[static_cast<size_t>(l.id)].capmo
                                    : c.thuyen.data[static_cast<size_t>(l.id)].capmo;
        EXPECT_LE(capmo, k.level) << "level " << k.level;
        sum += orr::giaban(c, l) * l.sl;
      }
      // The pay is twice the value of the goods: two units priced 3 add 6 to the sum and give 12.
      EXPECT_EQ(o.money, 2 * sum);
      // The experience lies from 2 to 4 above the level, so 12 to 14 at level 10.
      EXPECT_GE(o.exp, k.level + 2);
      EXPECT_LE(o.exp, k.level + 4);
      EXPECT_LT(o.iconkhachhang, static_cast<int>(c.island.avatar.size()));
    }
    // The sets must match exactly, so every count from 1 up to the limit has to turn up in the 400
    // draws and nothing above it may.
    std::set<int> wantCounts, wantQtys;
    for (int i = 1; i <= k.maxLines; ++i) wantCounts.insert(i);
    for (int i = 1; i <= k.maxQty; ++i) wantQtys.insert(i);
    EXPECT_EQ(counts, wantCounts) << "level " << k.level;
    EXPECT_EQ(qtys, wantQtys) << "level " << k.level;
    EXPECT_EQ(kinds, k.kinds) << "level " << k.level;
  }
}

TEST(OrderRules, AnEmptyCategoryIsNeverDrawnFrom) {
  // A copy, because the next line changes it and the other tests use the shipped content.
  Content c = shippedContent();
  for (auto& p : c.spNhaMay.data) p.capmo = 50;  // no product unlocked yet
  // Level 6 would normally draw kinds 0 and 1. With every product locked until 50, only kind 0 has
  // anything to offer.
  Random rnd(3);
  for (int n = 0; n < 200; ++n)
    for (const auto& l : orr::draw(c, 6, rnd).lines) EXPECT_EQ(l.loaidh, 0);
}

// Counts what a house hears when its construction ends.
struct Heard : Behaviour, ConstructionListener {
  int n = 0;
  void batdau() override { ++n; }
};

struct OrdersTest : FactoryFixture {
  std::string house;
  // The house is saved between play and restart, so the restarted game builds it from the save.
  // Money starts at 1000, which later sums count on.
  void playWithHouse(int level = 4, int coin = 100) {
    play(level, 1000, coin);
    house = saveBuilding(BuildingCategory::NhaDan, 0, 0);
    restart();
  }
  // Dereferences what find returns, so the house must already stand in the scene.
  NhaDan& nhaDan(const std::string& name) { return *find(name)->get<NhaDan>(); }
  DialogDonHang& dialog() { return *game->the<DialogDonHang>(); }
  // An order of the given lines for the house, shown as after a restart.
  void giveOrder(const std::string& name, std::vector<orr::Line> lines, int money = 40, int exp = 6) {
    orr::save(store, name, {lines, money, exp, 1});
    restart();
  }
  // The marker node is looked up even when it is hidden; tests read its active flag.
  Node* readyMarker(const std::string& name) { return find(name + "/iconDan/ready"); }
};

TEST_F(OrdersTest, ABuiltHouseGetsItsFirstOrderTenToNineteenSecondsLater) {
  playWithHouse();
  EXPECT_TRUE(nhaDan(house).waiting());
  EXPECT_FALSE(find(house + "/iconDan")->active());
  // Just under the shortest wait of 10 s. The next step ends at 19.9 s, past the longest wait of
  // 19.
  seconds(9.9);
  EXPECT_FALSE(store.hasKey(keys::sldh(house)));
  seconds(10);
  ASSERT_TRUE(store.hasKey(keys::sldh(house)));
  // At level 4 an order has exactly one line, so the count is certain although the draw is random.
  EXPECT_EQ(store.getInt(keys::sldh(house)), 1);
  EXPECT_TRUE(find(house + "/iconDan")->active());
  EXPECT_FALSE(find(house + "/iconDan/avatar")->sprite->picture.empty());
}

TEST_F(OrdersTest, AHouseFinishedWhileClosedGetsItsFirstOrder) {
  play();
  house = saveBuilding(BuildingCategory::NhaDan, 0, 0);
  store.deleteKey(keys::hoanthanhxay(house));
  store.setInt(keys::timexay(house), 30);
  store.setInt(keys::tongtimexay(house), 30);
  store.setInt(keys::timethoat(house), manager().TimeThuc());
  // Opened 100 s later, with a listener beside the house's orders that hears the restore.
  game->close();
  clock.advance(100);
  game = std::make_unique<Game>(store, clock, device, options);
  game->setInstance<const Content>(&shippedContent());
  game->setInstance<const Texts>(&shippedTranslations());
  game->loadSceneNow(kPlaySceneName, [](Game& g) {
    buildPlayScene(g);
    g.the<BuildingInstallers>()->add(GridObject::Loai::nhadan, BuildingInstallers::kAnyId,
                                     [](Node& h, GridObject&) { h.add<Heard>(); });
  });
  frames(1);
  EXPECT_TRUE(store.hasKey(keys::hoanthanhxay(house)));
  // Told on the restore path, not only by the house's own start.
  EXPECT_EQ(find(house)->get<Heard>()->n, 1);
  EXPECT_TRUE(nhaDan(house).waiting());
  // A second start of orders changes nothing.
  float drawn = nhaDan(house).time;
  nhaDan(house).batdau();
  EXPECT_EQ(nhaDan(house).time, drawn);
  seconds(20);
  EXPECT_TRUE(store.hasKey(keys::sldh(house)));
}

// However many lines, the customer's frame and the lines form one group in the window's middle,
// the frame always the same distance from the first line.
TEST_F(OrdersTest, TheCustomerAndTheLinesSitTogetherInTheMiddle) {
  playWithHouse();
  float gap = -1;
  for (size_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    giveOrder(house, std::vector<orr::Line>(n, {0, 0, 1}));
    dialog().Open(house);
    const Node* frame = find("DialogDonHang/khung");
    const Node* first = find("DialogDonHang/mangDH0");
    const Node* last = find("DialogDonHang/mangDH" + std::to_string(n - 1));
    ASSERT_TRUE(last->shown());
    const float left = frame->localPosition.x - frame->size.x / 2;
    const float right = last->localPosition.x + last->size.x / 2;
    EXPECT_NEAR(left + right, 0, 1) << "left " << left << ", right " << right;
    const float between = first->localPosition.x - first->size.x / 2 - (frame->localPosition.x + frame->size.x / 2);
    EXPECT_GT(between, 20);
    if (gap >= 0) {
      EXPECT_FLOAT_EQ(between, gap);
    }
    gap = between;
    dialog().Close();
  }
}

TEST_F(OrdersTest, OneItemOnTwoLinesNeedsTheSumAndIsTakenWhole) {
  playWithHouse();
  giveOrder(house, {{0, 0, 2}, {0, 0, 2}});
  stock({LoaiKho::nongsan, 0}, 3);
  manager().checkDonHang();
  EXPECT_FALSE(nhaDan(house).checkHoanThanh);
  EXPECT_FALSE(readyMarker(house)->active());
  dialog().Open(house);
  EXPECT_TRUE(dialog().khongDuHang->active());
  // The first line has its two; what is left for the second (one) is short, and only it is red.
  EXPECT_EQ(text("DialogDonHang/mangDH0/txtSl"), "3/2");
  EXPECT_EQ(find("DialogDonHang/mangDH0/txtSl")->label->color, DialogDonHang::kEnough);
  EXPECT_TRUE(find("DialogDonHang/mangDH0/tick")->active());
  EXPECT_EQ(text("DialogDonHang/mangDH1/txtSl"), "1/2");
  EXPECT_EQ(find("DialogDonHang/mangDH1/txtSl")->label->color, DialogDonHang::kShort);
  EXPECT_FALSE(find("DialogDonHang/mangDH1/tick")->active());
  dialog().giaoHang();
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 3);
  EXPECT_TRUE(store.hasKey(keys::sldh(house)));
  EXPECT_EQ(notices(), std::vector<std::string>{"Not enough item!"});
  dialog().Close();
  stock({LoaiKho::nongsan, 0}, 4);
  manager().checkDonHang();
  EXPECT_TRUE(readyMarker(house)->active());
  dialog().Open(house);
  ASSERT_TRUE(dialog().DuHang->active());
  click("DialogDonHang/DuHang/giaoHang");
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 0);
  expectLoadIsSum("delivering");
  EXPECT_FALSE(store.hasKey(keys::sldh(house)));
  EXPECT_FALSE(dialog().isOpen());
  // Paid when the fly-ins land.
  seconds(3);
  EXPECT_EQ(store.getInt(keys::usd), 1040);
}

TEST_F(OrdersTest, GoldCompletesWithoutGoodsAndTheNextOrderFollows) {
  playWithHouse(4, 5);
  giveOrder(house, {{0, 0, 2}});
  stock({LoaiKho::nongsan, 0}, 5);
  dialog().Open(house);
  click("DialogDonHang/dungVang");
  // Completing costs 5 gold, all there was, which sets up the refusal at the end of the test.
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 5);
  EXPECT_FALSE(store.hasKey(keys::sldh(house)));
  // The bubble closes within 0.3 s; a tap on it meanwhile neither opens nor holds the camera.
  Node* bubble = find(house + "/iconDan");
  EXPECT_TRUE(bubble->active());
  nhaDan(house).node().childNamed("iconDan")->get<IconDan>()->onClick({});
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_FALSE(game->camera().checkCamFollow);
  dialog().Open(house);  // the house itself, with no order left
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_FALSE(game->camera().checkCamFollow);
  seconds(0.35);
  EXPECT_FALSE(bubble->active());
  // 0.35 + 9.5 = 9.85 s since completion, still under the shortest wait. Ten more seconds make
  // 19.85, past the longest.
  seconds(9.5);
  EXPECT_FALSE(store.hasKey(keys::sldh(house)));
  seconds(10);
  EXPECT_TRUE(store.hasKey(keys::sldh(house)));
  EXPECT_TRUE(bubble->active());
  // With no gold left the next completion is refused.
  dialog().Open(house);
  dialog().dungVang();
  EXPECT_TRUE(store.hasKey(keys::sldh(house)));
  EXPECT_EQ(notices().back(), "Not enough coin");
}

TEST_F(OrdersTest, TheOrderBubbleDoesNotOpenWhileTheTourRuns) {
  playWithHouse();
  giveOrder(house, {{0, 0, 1}});
  // Centres the camera on the house and runs a frame before the screen point is worked out, so the
  // tap lands on the house wherever it stands.
  auto tapHouse = [&] {
    Node* h = find(house);
    Vec2 w = h->worldPosition() + (h->area ? h->area->offset : Vec2{});
    game->camera().position = w;
    frames(1);
    Vec2 p = game->camera().worldToScreen(w);
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  };
  // The tour counts as running while this key is set. Both taps are the same, so the key alone
  // makes the difference.
  store.setInt(keys::huongdan, 30);
  tapHouse();
  EXPECT_FALSE(dialog().isOpen()) << "no order is filled with the tour's stock";
  store.deleteKey(keys::huongdan);
  tapHouse();
  EXPECT_TRUE(dialog().isOpen());
}

TEST_F(OrdersTest, AnOrderComesBackAfterARestartAsItWas) {
  playWithHouse(12);
  seconds(20);
  ASSERT_TRUE(store.hasKey(keys::sldh(house)));
  orr::Order before = orr::load(store, house);
  // An hour away: the order must neither run out nor be drawn anew.
  closeFor(3600);
  orr::Order after = orr::load(store, house);
  // The sizes must agree before the loop indexes both lists.
  ASSERT_EQ(after.lines.size(), before.lines.size());
  for (size_t j = 0; j < before.lines.size(); ++j) {
    EXPECT_EQ(after.lines[j].id, before.lines[j].id);
    EXPECT_EQ(after.lines[j].sl, before.lines[j].sl);
  }
  EXPECT_EQ(after.money, before.money);
  EXPECT_EQ(after.iconkhachhang, before.iconkhachhang);
  EXPECT_TRUE(find(house + "/iconDan")->active());
  EXPECT_TRUE(nhaDan(house).checkDonHang);
}

TEST_F(OrdersTest, DeliveringOneHouseUpdatesTheOthersMarker) {
  play(4);
  std::string a = saveBuilding(BuildingCategory::NhaDan, 0, 0);
  std::string b = saveBuilding(BuildingCategory::NhaDan, 0, 1);
  orr::save(store, a, {{{0, 1, 2}}, 20, 6, 0});
  orr::save(store, b, {{{0, 1, 2}}, 20, 6, 0});
  // Three cover either order of 2, so both markers start lit, but not both orders together.
  stock({LoaiKho::nongsan, 1}, 3);
  restart();
  EXPECT_TRUE(readyMarker(a)->active());
  EXPECT_TRUE(readyMarker(b)->active());
  dialog().Open(a);
  dialog().giaoHang();
  EXPECT_EQ(countOf({LoaiKho::nongsan, 1}), 1);
  // One unit is left against the 2 needed. The test does not call checkDonHang, so the delivery
  // itself must refresh the other houses.
  EXPECT_FALSE(readyMarker(b)->active());
  expectLoadIsSum("a delivery");
}

// The houses watch the warehouse: goods coming in from anywhere, or leaving, show or hide the
// marker at once.
TEST_F(OrdersTest, TheMarkerFollowsEveryChangeOfTheStock) {
  playWithHouse();
  giveOrder(house, {{0, 0, 2}});
  ASSERT_FALSE(readyMarker(house)->active());
  ASSERT_TRUE(Stock(*game).putIn({LoaiKho::nongsan, 0}, 2));
  EXPECT_TRUE(readyMarker(house)->active());
  ASSERT_TRUE(Stock(*game).takeOut({LoaiKho::nongsan, 0}, 1));
  EXPECT_FALSE(readyMarker(house)->active());
}

}  // namespace
}  // namespace farmisle::testing
