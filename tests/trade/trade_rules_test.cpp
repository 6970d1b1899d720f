// The trade buildings' purchases at the rules level: what each answers from a set of balances,
// and that a refusal changes nothing.
#include "inventory/stock.h"
#include "support/verdict_printer.h"
#include "trade/community_rules.h"
#include "trade/garage_rules.h"
#include "trade/market_rules.h"
#include "trade/order_rules.h"
#include "trade/seaport_rules.h"
#include "trade_fixture.h"

namespace farmisle::testing {
namespace {

class TradeRulesTest : public TradeFixture {
 protected:
  void SetUp() override { play(); }
};

// Boats and market slots are sold one at a time, the next one only, each dearer than the last;
// short of gold they stay as they are, without a notice.
TEST_F(TradeRulesTest, BoatsAndMarketSlotsSellTheNextOneForItsGold) {
  struct Case {
    const char* what;
    int owned, k, coin;
    Verdict answer;
  } cases[] = {
      {"the next one", 2, 2, 30, std::nullopt},
      {"one further on", 2, 3, 100, refuseSilently()},
      {"one owned already", 2, 1, 100, refuseSilently()},
      {"one gold short", 2, 2, 29, refuseSilently()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int b = 0; b < seaport::kBoats; ++b)
      if (b < c.owned)
        store.setString(keys::trangthai(b), seaport::chuacohang);
      else
        store.deleteKey(keys::trangthai(b));
    store.setInt(keys::slthuyen, c.owned);
    store.setInt(keys::vangcanmothuyen, 30);
    store.setInt(keys::coin, c.coin);
    EXPECT_EQ(seaport::canBuyBoat(store, c.k), c.answer);
    EXPECT_EQ(seaport::buyBoat(*game, c.k), c.answer);
    EXPECT_EQ(store.getInt(keys::coin), c.answer ? c.coin : c.coin - 30);
    EXPECT_EQ(store.getInt(keys::slthuyen), c.answer ? c.owned : c.owned + 1);
    EXPECT_EQ(store.getInt(keys::vangcanmothuyen), c.answer ? 30 : 40);
    EXPECT_EQ(store.hasKey(keys::trangthai(c.k)), !c.answer || c.k < c.owned);

    store.setInt(keys::slgiohang, c.owned);
    store.setInt(keys::giamogiohang, 30);
    store.setInt(keys::coin, c.coin);
    EXPECT_EQ(market::canBuySlot(store, c.k), c.answer);
    EXPECT_EQ(market::buySlot(*game, c.k), c.answer);
    EXPECT_EQ(store.getInt(keys::coin), c.answer ? c.coin : c.coin - 30);
    EXPECT_EQ(store.getInt(keys::slgiohang), c.answer ? c.owned : c.owned + 1);
    EXPECT_EQ(store.getInt(keys::giamogiohang), c.answer ? 30 : 50);
  }
}

// A boat goes out for its good's price in money; the garage's job and an order's completion
// take five gold; each names what is short.
TEST_F(TradeRulesTest, BoatGoodsGarageJobsAndOrdersForMoneyOrGold) {
  const std::string house = "nhadan00";
  for (int have : {4, 5}) {
    SCOPED_TRACE(have);
    const Verdict gold = have < 5 ? refuse(LoaiKey::khongduvang) : std::nullopt;
    store.setInt(keys::usd, have);
    store.setString(keys::trangthai(0), seaport::chuacohang);
    EXPECT_EQ(seaport::buyGoods(*game, 0, 5), have < 5 ? refuse(LoaiKey::khongdutien) : std::nullopt);
    EXPECT_EQ(store.getInt(keys::usd), have < 5 ? have : 0);
    EXPECT_EQ(store.getString(keys::trangthai(0)), have < 5 ? seaport::chuacohang : seaport::dangmua);

    store.setInt(keys::coin, have);
    EXPECT_EQ(garage_rules::payGold(*game), gold);
    EXPECT_EQ(store.getInt(keys::coin), gold ? have : 0);

    store.setInt(keys::coin, have);
    store.deleteKey(keys::sldh(house));
    EXPECT_EQ(order_rules::completeWithGold(*game, house), refuseSilently()) << "no order, no charge";
    order_rules::save(store, house, {{{0, 0, 1}}, 10, 2, 0});
    EXPECT_EQ(order_rules::completeWithGold(*game, house), gold);
    EXPECT_EQ(store.getInt(keys::coin), gold ? have : 0);
  }
}

// Goods for an order, a garage job or a community house leave the warehouse together or not
// at all; a community house's missing tools cost five gold each, and none missing costs none.
TEST_F(TradeRulesTest, GoodsLeaveTogetherOrNotAtAll) {
  const std::string house = "nhadan00";
  const ItemRef wheat{LoaiKho::nongsan, 0}, product{LoaiKho::sanpham, 1};
  auto stockOf = [&](ItemRef item, int n) {
    store.setInt(keys::slkho, store.getInt(keys::slkho) - Stock(*game).count(item) + n);
    store.setInt(countKey(item), n);
  };
  // One item on two lines needs the sum.
  order_rules::save(store, house, {{{0, 0, 2}, {0, 0, 2}}, 10, 2, 0});
  stockOf(wheat, 3);
  EXPECT_EQ(order_rules::deliver(*game, house), refuse(LoaiKey::khongduvp));
  EXPECT_EQ(Stock(*game).count(wheat), 3);
  stockOf(wheat, 4);
  EXPECT_EQ(order_rules::canDeliver(*game, house), std::nullopt);
  EXPECT_EQ(order_rules::deliver(*game, house), std::nullopt);
  EXPECT_EQ(Stock(*game).count(wheat), 0);

  stockOf(product, 1);
  EXPECT_EQ(garage_rules::deliver(*game, 1, 2), refuse(LoaiKey::thieuNlieu));
  EXPECT_EQ(Stock(*game).count(product), 1);
  stockOf(product, 2);
  EXPECT_EQ(garage_rules::deliver(*game, 1, 2), std::nullopt);
  EXPECT_EQ(Stock(*game).count(product), 0);

  const std::string hall = "nhacongdong00";
  store.setInt(keys::slvpmonhacongdong(hall), 2);
  store.setInt(keys::idmonhacongdong(0, hall), 3);
  store.setInt(keys::idmonhacongdong(1, hall), 4);
  const ItemRef t3{LoaiKho::vpoto, 3}, t4{LoaiKho::vpoto, 4};
  stockOf(t3, 1);
  stockOf(t4, 0);
  store.setInt(keys::coin, 4);
  EXPECT_EQ(community_rules::goldPrice(*game, hall), 5);
  EXPECT_EQ(community_rules::unlock(*game, hall), refuse(LoaiKey::thieuNlieu));
  EXPECT_EQ(community_rules::unlockWithGold(*game, hall), refuse(LoaiKey::khongduvang));
  store.setInt(keys::coin, 5);
  EXPECT_EQ(community_rules::unlockWithGold(*game, hall), std::nullopt);
  EXPECT_EQ(store.getInt(keys::coin), 0);
  EXPECT_EQ(Stock(*game).count(t3), 1) << "gold stands in for the tools: none is taken";
  stockOf(t4, 1);
  EXPECT_EQ(community_rules::unlockWithGold(*game, hall), refuseSilently()) << "nothing missing";
  EXPECT_EQ(community_rules::unlock(*game, hall), std::nullopt);
  EXPECT_EQ(Stock(*game).count(t3), 0);
  EXPECT_EQ(Stock(*game).count(t4), 0);
}

}  // namespace
}  // namespace farmisle::testing
