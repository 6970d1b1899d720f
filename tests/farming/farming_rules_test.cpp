/*
 * Checks that asking whether a seed can be planted and planting it give the same verdict, and that
 * money leaves only on acceptance.
 */
#include "farming/farming_rules.h"

#include "support/verdict_printer.h"
#include "world/world_fixture.h"

namespace farmisle::testing {
namespace {

class FarmingRulesTest : public WorldFixture {};

// A seed is paid in money as it goes in; an id the catalogue lacks plants nothing.
TEST_F(FarmingRulesTest, ASeedCostsItsPriceInMoney) {
  play();
  const int price = shippedContent().ns.data.at(1).giamua;
  // A free seed would leave the charge below unseen.
  ASSERT_GT(price, 0);
  struct Case {
    const char* what;
    int idcay, usd;
    Verdict answer;
  } cases[] = {
      {"exactly the price", 1, price, std::nullopt},
      {"one short", 1, price - 1, refuse(LoaiKey::khongdutien)},
      {"not in the catalogue", static_cast<int>(shippedContent().ns.data.size()), 1000, refuseSilently()},
      {"a negative id", -1, 1000, refuseSilently()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt(keys::usd, c.usd);
    // Asked first on the exact price: had the question itself charged, the planting after it would
    // be refused.
    EXPECT_EQ(farming_rules::canPlant(*game, c.idcay), c.answer);
    EXPECT_EQ(farming_rules::plant(*game, c.idcay), c.answer);
    // An empty verdict means accepted.
    EXPECT_EQ(store.getInt(keys::usd), c.answer ? c.usd : c.usd - price);
  }
}

}  // namespace
}  // namespace farmisle::testing
