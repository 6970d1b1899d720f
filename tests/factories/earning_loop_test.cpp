// The warehouse's books through the first earning loop: a long seeded walk of every action a
// player has on a factory and a house (queueing from stock or for gold, collecting from the
// bubble or a slot, a full warehouse, finishing with gold or a video, delivering, completing
// with gold, time passing, the game closed) keeps the load equal to the sum of the counts,
// no count below zero and the queue within its slots.
#include <gtest/gtest.h>

#include "factory_fixture.h"
#include "inventory/stock.h"
#include "trade/dialog_don_hang.h"
#include "trade/nha_dan.h"

namespace farmisle::testing {
namespace {

struct EarningLoopTest : FactoryFixture {
  const std::string N = "nhathuongmai120";
  std::string house;

  void expectBooksBalance(const std::string& after) {
    expectLoadIsSum(after.c_str());
    const Content& c = *game->the<const Content>();
    for (LoaiKho k : {LoaiKho::nongsan, LoaiKho::sanpham, LoaiKho::vpoto, LoaiKho::vpthuyen})
      for (size_t i = 0; i < catalogueSize(c, k); ++i)
        ASSERT_GE(countOf({k, static_cast<int>(i)}), 0) << "after " << after;
    NhaMay& f = mill();
    EXPECT_LE(f.sanxuatxong(), f.dangsanxuat()) << "after " << after;
    EXPECT_LE(f.dangsanxuat(), f.soosanxuat()) << "after " << after;
    EXPECT_LE(f.soosanxuat(), 5) << "after " << after;
    EXPECT_EQ(static_cast<int>(f.mangSanXuat.size()), f.dangsanxuat()) << "after " << after;
    EXPECT_GE(store.getInt(keys::coin), 0) << "after " << after;
    EXPECT_GE(store.getInt(keys::usd), 0) << "after " << after;
  }
  void openMill() {
    if (!dialog().isOpen()) dialog().Open(0, N);
  }
};

TEST_F(EarningLoopTest, TheLoadStaysTheSumOfCountsAfterEveryAction) {
  play(10, 300, 60);
  saveBuilding(BuildingCategory::NhaThuongMai, 12, 0);
  house = saveBuilding(BuildingCategory::NhaDan, 0, 0, {20, 22});
  restart();
  std::vector<int> unlocked;  // the recipes a drag can take at level 10
  const auto& recipes = game->the<const Content>()->nm.data[0].vp;
  for (size_t r = 0; r < recipes.size(); ++r)
    if (recipes[r].capmo <= 10) unlocked.push_back(static_cast<int>(r));
  Random rnd(11);
  for (int step = 0; step < 400; ++step) {
    const int action = rnd.range(0, 13);
    std::string what = "step " + std::to_string(step) + ", action " + std::to_string(action);
    switch (action) {
      case 0:
      case 1: {  // a recipe dropped on the zone, from stock or opening the missing panel
        openMill();
        int r = unlocked[static_cast<size_t>(rnd.range(0, static_cast<int>(unlocked.size())))];
        dialog().vatpham(r);
        dialog().thaVatPham();
        break;
      }
      case 2:  // the missing ingredients bought for gold
        if (dialog().missingShown()) dialog().dungvangmuanlieu();
        break;
      case 3:  // a done slot tapped
        openMill();
        dialog().listVP[static_cast<size_t>(rnd.range(0, 5))]->onTap();
        break;
      case 4:  // the bubble tapped
        mill().thuHoach(0);
        break;
      case 5:  // the running product finished for gold
        openMill();
        dialog().dungVang();
        break;
      case 6:  // everything finished by a video
        if (dialog().isOpen() && mill().sanxuatxong() < mill().dangsanxuat()) dialog().hoanthanhAll();
        break;
      case 7: {  // crops come in (harvests), the warehouse filling up
        ItemRef crop{LoaiKho::nongsan, rnd.range(0, 3)};
        Stock(*game).putIn(crop, rnd.range(1, 6));
        break;
      }
      case 8: {  // the order delivered, or completed with gold
        if (dialog().isOpen()) dialog().Close();
        auto& d = *game->the<DialogDonHang>();
        d.Open(house);
        if (d.isOpen()) rnd.range(0, 2) ? d.giaoHang() : d.dungVang();
        if (d.isOpen()) d.Close();
        break;
      }
      case 9:  // the warehouse full, or with room again
        store.setInt(keys::slkhomax, store.getInt(keys::slkho) + rnd.range(0, 4) * rnd.range(4, 16));
        break;
      case 10:
        quickSeconds(rnd.range(1, 90));
        break;
      case 11:  // the game closed a while
        closeFor(rnd.range(1, 400));
        break;
      case 12:  // a slot bought
        openMill();
        dialog().listVP[static_cast<size_t>(std::min(mill().soosanxuat(), 4))]->onTap();
        store.setInt(keys::coin, store.getInt(keys::coin) + 8);
        store.setInt(keys::usd, store.getInt(keys::usd) + 20);
        break;
    }
    expectBooksBalance(what);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace farmisle::testing
