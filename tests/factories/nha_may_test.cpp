// Factory production: the queue and its tick, the restore that credits the time spent closed
// position by position, collection into the warehouse, the tour's short production.
#include <gtest/gtest.h>

#include "core/tutorial.h"
#include "factories/factory_rules.h"
#include "factory_fixture.h"

namespace farmisle::testing {
namespace {

TEST(FactoryRules, RestoreFinishesQueuedProductsInOrder) {
  struct Case {
    std::vector<int32_t> times;
    int32_t x, left, elapsed;
    factory_rules::Restored want;
  } cases[] = {
      {{60, 90}, 0, 60, 30, {0, true, 30}},   // still on the first
      {{60, 90}, 0, 60, 60, {1, true, 90}},   // the first just done, the second begins
      {{60, 90}, 0, 60, 100, {1, true, 50}},  // the second running with 50 s left
      {{60, 90}, 0, 60, 149, {1, true, 1}},
      {{60, 90}, 0, 60, 150, {2, false, 0}},  // both done to the second
      {{60, 90}, 0, 60, 200, {2, false, 0}},
      {{60, 90, 30}, 1, 40, 100, {3, false, 0}},  // one already done: 40 + 30 fit in 100
      {{60, 90, 30}, 1, 40, 60, {2, true, 10}},
      {{60}, 1, 0, 500, {1, false, 0}},  // nothing left to make
  };
  for (const Case& c : cases) {
    factory_rules::Restored r = factory_rules::restoreQueue(c.times, c.x, c.left, c.elapsed);
    EXPECT_EQ(r.sanxuatxong, c.want.sanxuatxong) << "elapsed " << c.elapsed << " left " << c.left;
    EXPECT_EQ(r.running, c.want.running) << "elapsed " << c.elapsed;
    EXPECT_EQ(r.time, c.want.time) << "elapsed " << c.elapsed;
  }
}

struct NhaMayTest : FactoryFixture {
  // The feed mill's first two recipes take 60 and 90 seconds and need one wheat each.
  void sixtyAndNinety() {
    auto& vp = editContent().nm.data[0].vp;
    vp[0].timesanxuat = 60;
    vp[0].nl = {{DataNhaMay::Loai::nongsan, 0, 1}};
    vp[1].timesanxuat = 90;
    vp[1].capmo = 1;
    vp[1].nl = {{DataNhaMay::Loai::nongsan, 0, 1}};
  }
  void queue(NhaMay& f, int recipe) {
    f.TruNguyenLieu(recipe);
    f.SanXuatVatPham(recipe);
  }
  Node* bubble() { return find("nhathuongmai120/IconSxNm"); }
};

TEST_F(NhaMayTest, FirstStartWritesTwoSlotsAndAnEmptyQueue) {
  NhaMay& f = playWithMill();
  EXPECT_EQ(store.getInt(keys::soosanxuat("nhathuongmai120")), 2);
  EXPECT_TRUE(store.hasKey(keys::dangsanxuat("nhathuongmai120")));
  EXPECT_EQ(f.dangsanxuat(), 0);
  EXPECT_EQ(f.sanxuatxong(), 0);
  EXPECT_FALSE(bubble()->active());
  ASSERT_NE(find("nhathuongmai120/BanhRang"), nullptr);
}

TEST_F(NhaMayTest, OnlyAFinishedFactoryOpensItsDialog) {
  play();
  std::string n = saveBuilding(BuildingCategory::NhaThuongMai, 12, 0);
  store.deleteKey(keys::hoanthanhxay(n));
  store.setInt(keys::timexay(n), 30);
  store.setInt(keys::tongtimexay(n), 30);
  store.setInt(keys::timethoat(n), manager().TimeThuc());
  restart();
  // The site stands where the mill will: a tap there opens no factory.
  Vec2 p = screenPoint(*find(n + "/congtrinh"));
  auto tapAt = [&] {
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  };
  tapAt();
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(store.getString(keys::chonnhamay), "a");
  closeFor(40);
  ASSERT_TRUE(store.hasKey(keys::hoanthanhxay(n)));
  p = screenPoint(*find(n + "/nha/pic"));
  tapAt();
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_EQ(store.getString(keys::chonnhamay), n);
}

// Two products queued (60 and 90 seconds), then the game closed for a while: what is done on
// the reopened island, and the rest runs on from where the restore left it.
struct Closed {
  double seconds;
  int done;
  bool running;
  int32_t left;  // of the running product
};

struct NhaMayClosedTest : NhaMayTest, ::testing::WithParamInterface<Closed> {};

TEST_P(NhaMayClosedTest, FindsEachQueuedProductDoneOrRunning) {
  const Closed c = GetParam();
  sixtyAndNinety();
  NhaMay& f = playWithMill();
  stock({LoaiKho::nongsan, 0}, 2);
  queue(f, 0);
  queue(f, 1);
  expectLoadIsSum("queueing");
  EXPECT_EQ(countOf({LoaiKho::nongsan, 0}), 0);
  EXPECT_EQ(f.dangsanxuat(), 2);
  EXPECT_TRUE(f.queueFull());  // two slots, both taken
  closeFor(c.seconds);
  NhaMay& g = mill();
  EXPECT_EQ(g.sanxuatxong(), c.done);
  EXPECT_EQ(g.checkSanXuat, c.running);
  ASSERT_TRUE(bubble()->active());
  EXPECT_EQ(bubble()->childNamed("icon")->sprite->picture, editContent().nm.data[0].vp[0].iconOpen);
  if (!c.running) return;
  EXPECT_EQ(g.time, c.left);
  EXPECT_EQ(store.getInt(keys::timevp("nhathuongmai120")), c.left);
  // Running on, the second finishes when its seconds are up.
  quickSeconds(c.left - 1);
  EXPECT_EQ(g.sanxuatxong(), c.done);
  quickSeconds(1.5);
  EXPECT_EQ(g.sanxuatxong(), c.done + 1);
  EXPECT_FALSE(g.checkSanXuat);
}

INSTANTIATE_TEST_SUITE_P(Factory, NhaMayClosedTest,
                         ::testing::Values(Closed{100, 1, true, 50},  // the first done, the second running
                                           Closed{60, 1, true, 90},   // the first just done
                                           Closed{200, 2, false, 0}   // both done
                                           ));

TEST_F(NhaMayTest, CollectingThenRestartingKeepsOnlyTheRestInOrder) {
  sixtyAndNinety();
  NhaMay& f = playWithMill();
  store.setInt(keys::soosanxuat("nhathuongmai120"), 3);
  stock({LoaiKho::nongsan, 0}, 3);
  queue(f, 0);
  queue(f, 1);
  queue(f, 0);
  quickSeconds(61);
  ASSERT_EQ(f.sanxuatxong(), 1);
  ASSERT_TRUE(f.thuHoach(0));
  EXPECT_EQ(countOf({LoaiKho::sanpham, 0}), 1);
  expectLoadIsSum("collecting");
  EXPECT_FALSE(store.hasKey(keys::idvpdangsanxuat("nhathuongmai120", 2)));
  restart();
  EXPECT_EQ(mill().mangSanXuat, (std::vector<int>{1, 0}));
  EXPECT_EQ(mill().sanxuatxong(), 0);
  EXPECT_TRUE(mill().checkSanXuat);
}

TEST_F(NhaMayTest, AFullWarehouseKeepsTheProductAndSaysSo) {
  sixtyAndNinety();
  NhaMay& f = playWithMill();
  stock({LoaiKho::nongsan, 0}, 1);
  queue(f, 0);
  quickSeconds(61);
  stock({LoaiKho::vpoto, 0}, store.getInt(keys::slkhomax) - store.getInt(keys::slkho) + countOf({LoaiKho::vpoto, 0}));
  ASSERT_EQ(store.getInt(keys::slkho), store.getInt(keys::slkhomax));
  // The bubble is tapped.
  Vec2 p = game->camera().worldToScreen(bubble()->worldPosition());
  game->input().move(p);
  game->input().press(p);
  frames(2);
  game->input().release(p);
  frames(1);
  EXPECT_EQ(f.sanxuatxong(), 1);
  EXPECT_EQ(f.dangsanxuat(), 1);
  EXPECT_TRUE(bubble()->active());
  EXPECT_EQ(notices(), std::vector<std::string>{"Storge is full!"});
  expectLoadIsSum("a refused collection");
  // With room again, the same tap collects it.
  stock({LoaiKho::vpoto, 0}, 0);
  frames(20);
  game->input().press(p);
  frames(2);
  game->input().release(p);
  frames(1);
  EXPECT_EQ(f.dangsanxuat(), 0);
  EXPECT_FALSE(bubble()->active());
  EXPECT_EQ(countOf({LoaiKho::sanpham, 0}), 1);
  expectLoadIsSum("collecting by the bubble");
}

TEST_F(NhaMayTest, DuringTheTourAProductTakesEightSeconds) {
  NhaMay& f = playWithMill();
  store.setInt(keys::huongdan, 50);
  stock({LoaiKho::nongsan, 0}, 1);
  queue(f, 0);
  EXPECT_EQ(f.time, tour::kProductionSeconds);
  quickSeconds(8.5);
  EXPECT_EQ(f.sanxuatxong(), 1);
}

TEST_F(NhaMayTest, GoldFinishesTheRunningProductAndSavesItAtOnce) {
  sixtyAndNinety();
  NhaMay& f = playWithMill(10, 1000, 3);
  stock({LoaiKho::nongsan, 0}, 2);
  queue(f, 1);  // 90 s: 1m 30s costs 2
  queue(f, 0);
  ASSERT_TRUE(f.dungVang());
  EXPECT_EQ(store.getInt(keys::coin), 1);
  EXPECT_EQ(f.sanxuatxong(), 1);
  EXPECT_EQ(f.time, 60);  // the next one started
  // Closed at once: the paid product is done, the next has lost nothing.
  game->close();
  open();
  EXPECT_EQ(mill().sanxuatxong(), 1);
  EXPECT_EQ(mill().time, 60);
  // The next costs 2 with 1 gold left: refused, nothing changes.
  EXPECT_FALSE(mill().dungVang());
  EXPECT_EQ(store.getInt(keys::coin), 1);
  EXPECT_EQ(mill().sanxuatxong(), 1);
}

}  // namespace
}  // namespace farmisle::testing
