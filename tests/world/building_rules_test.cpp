#include "world/building_rules.h"

#include "support/verdict_printer.h"
#include "world_fixture.h"

namespace farmisle::testing {
namespace {

class BuildingRulesTest : public WorldFixture {};

// Choosing in the shop asks for the money and, for a house, the room under the limit; paying
// once placed asks for the money again.
TEST_F(BuildingRulesTest, ChoosingAndPayingAskForTheMoneyAndAHouseForRoom) {
  play(10, 500, 0);
  store.setInt(keys::sodan, 10);
  store.setInt(keys::sodanmax, 14);
  struct Case {
    const char* what;
    BuildingCategory category;
    int giamua, sodan;
    Verdict choose, pay;
  } cases[] = {
      {"a house that fits", BuildingCategory::NhaDan, 500, 4, std::nullopt, std::nullopt},
      {"a house past the limit", BuildingCategory::NhaDan, 100, 5, refuse(LoaiKey::thieucongtrinh), std::nullopt},
      {"the limit is the houses' only", BuildingCategory::NhaCongDong, 100, 50, std::nullopt, std::nullopt},
      {"short of money", BuildingCategory::NhaDan, 501, 5, refuse(LoaiKey::khongdutien), refuse(LoaiKey::khongdutien)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt(keys::usd, 500);
    BuildingRecord rec;
    rec.giamua = c.giamua;
    rec.sodan = c.sodan;
    EXPECT_EQ(building_rules::canChoose(store, c.category, rec), c.choose);
    EXPECT_EQ(building_rules::canPay(store, rec), c.pay);
    EXPECT_EQ(building_rules::pay(*game, rec), c.pay);
    EXPECT_EQ(store.getInt(keys::usd), c.pay ? 500 : 500 - c.giamua);
  }
}

}  // namespace
}  // namespace farmisle::testing
