/*
 * Checks buying a truck offer at the rules level, without any dialog. Each case sets money, load
 * and capacity directly in the store, asks canBuy and then buy for the same verdict, and compares
 * the balances afterwards.
 */
#include "trade/truck_rules.h"

#include "inventory/stock.h"
#include "support/verdict_printer.h"
#include "trade_fixture.h"

namespace farmisle::testing {
namespace {

class TruckRulesTest : public TradeFixture {};

// An offer is bought whole or not at all: the money and the room are both asked first.
TEST_F(TruckRulesTest, AnOfferTakesTheMoneyAndTheRoomOrNothing) {
  play();
  const truck_rules::Offer offer{{LoaiKho::sanpham, 0}, 3};
  const int32_t price = truck_rules::price(shippedContent(), offer);
  // Twice the item's own price for each of the 3 units.
  EXPECT_EQ(price, 2 * 3 * itemInfo(shippedContent(), offer.item).giamua);
  // With 50 places, a load of 47 just fits 3 more, while 48 would make 51.
  struct Case {
    const char* what;
    int usd, load, capacity;
    Verdict answer;
  } cases[] = {
      {"money and room", price, 47, 50, std::nullopt},
      {"one short of the price", price - 1, 0, 50, refuse(LoaiKey::khongdutien)},
      {"one unit too many", price, 48, 50, refuse(LoaiKey::khoday)},
      {"short of both: the money is named", 0, 50, 50, refuse(LoaiKey::khongdutien)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt(keys::usd, c.usd);
    store.setInt(keys::slvp(0), 0);
    store.setInt(keys::slkho, c.load);
    store.setInt(keys::slkhomax, c.capacity);
    // Asked before buy, since a purchase changes the balances the answer rests on.
    EXPECT_EQ(truck_rules::canBuy(*game, offer), c.answer);
    EXPECT_EQ(truck_rules::buy(*game, offer), c.answer);
    const bool bought = !c.answer;
    EXPECT_EQ(store.getInt(keys::usd), bought ? 0 : c.usd);
    EXPECT_EQ(Stock(*game).count(offer.item), bought ? 3 : 0);
    EXPECT_EQ(store.getInt(keys::slkho), bought ? c.load + 3 : c.load);
  }
}

}  // namespace
}  // namespace farmisle::testing
