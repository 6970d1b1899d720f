#include "inventory/warehouse_rules.h"

#include "inventory/stock.h"
#include "support/verdict_printer.h"
#include "world/world_fixture.h"

namespace farmisle::testing {
namespace {

class WarehouseRulesTest : public WorldFixture {};

// The upgrade takes one of each material per 50 of capacity, or 20 gold; the can form answers
// as the act does.
TEST_F(WarehouseRulesTest, AnUpgradeTakesItsMaterialsOrItsGold) {
  play();
  struct Case {
    const char* what;
    int each, lastOne, coin;  // units of the first two materials, of the third, gold
    Verdict materials, gold;
  } cases[] = {
      {"enough of all", 2, 2, 20, std::nullopt, std::nullopt},
      {"one material one short", 2, 1, 19, refuse(LoaiKey::thieuNlieu), refuse(LoaiKey::khongduvang)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt(keys::slkhomax, 100);  // two of each
    const int m[3] = {warehouse_rules::kMaterials[0], warehouse_rules::kMaterials[1], warehouse_rules::kMaterials[2]};
    store.setInt(keys::slvpoto(m[0]), c.each);
    store.setInt(keys::slvpoto(m[1]), c.each);
    store.setInt(keys::slvpoto(m[2]), c.lastOne);
    store.setInt(keys::slkho, 2 * c.each + c.lastOne);
    EXPECT_EQ(warehouse_rules::canUpgradeWithMaterials(*game), c.materials);
    EXPECT_EQ(warehouse_rules::upgradeWithMaterials(*game), c.materials);
    EXPECT_EQ(store.getInt(keys::slkhomax), c.materials ? 100 : 150);
    EXPECT_EQ(store.getInt(keys::slvpoto(m[2])), c.materials ? c.lastOne : c.lastOne - 2);

    store.setInt(keys::slkhomax, 100);
    store.setInt(keys::coin, c.coin);
    EXPECT_EQ(warehouse_rules::canUpgradeWithGold(store), c.gold);
    EXPECT_EQ(warehouse_rules::upgradeWithGold(*game), c.gold);
    EXPECT_EQ(store.getInt(keys::slkhomax), c.gold ? 100 : 150);
    EXPECT_EQ(store.getInt(keys::coin), c.gold ? c.coin : c.coin - 20);
  }
}

}  // namespace
}  // namespace farmisle::testing
