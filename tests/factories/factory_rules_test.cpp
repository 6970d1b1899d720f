/*
 * Checks the factory rules that spend ingredients, money and gold straight against the store, with
 * no dialog opened. Each table row writes the balances it needs, asks the rule whether the step is
 * allowed, then performs it and expects the same verdict both times. An empty verdict means the
 * step went through, so the balances must drop by the exact price; a refusal must leave them as
 * they were.
 */
#include "factories/factory_rules.h"

#include "factory_fixture.h"
#include "inventory/stock.h"
#include "support/verdict_printer.h"

namespace farmisle::testing {
namespace {

class FactoryRulesTest : public FactoryFixture {};

// A recipe of two crops and 30 money is queued from stock whole or not at all.
TEST_F(FactoryRulesTest, IngredientsLeaveTogetherWithTheirMoneyOrNotAtAll) {
  play();
  DataNhaMay::VatPham recipe;
  recipe.nl = {{DataNhaMay::Loai::nongsan, 0, 2}, {DataNhaMay::Loai::tien, 0, 30}};
  const ItemRef crop{LoaiKho::nongsan, 0};
  struct Case {
    const char* what;
    int crops, usd;
    Verdict answer;
  } cases[] = {
      {"both there", 2, 30, std::nullopt},
      {"a crop short", 1, 100, refuseSilently()},
      {"the money short", 5, 29, refuseSilently()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt(keys::slnongsan(0), c.crops);
    store.setInt(keys::slkho, c.crops);
    store.setInt(keys::usd, c.usd);
    // Asking must take nothing: the first row holds exactly 2 crops and 30 money, so a check that
    // spent any would make the taking below fail.
    EXPECT_EQ(factory_rules::canTakeIngredients(*game, recipe), c.answer);
    EXPECT_EQ(factory_rules::takeIngredients(*game, recipe), c.answer);
    // With 5 crops and 29 money the crops alone would do, yet all 5 must remain.
    EXPECT_EQ(Stock(*game).count(crop), c.answer ? c.crops : c.crops - 2);
    EXPECT_EQ(store.getInt(keys::usd), c.answer ? c.usd : c.usd - 30);
  }
}

// Gold for missing ingredients and for the next slot: the next slot only, never a sixth, never
// with the tour's gold; short of gold the slot is silent and the ingredients name it.
TEST_F(FactoryRulesTest, SlotsAndMissingIngredientsForGold) {
  play();
  const std::string f = "nhathuongmai120";
  struct Case {
    const char* what;
    // k counts from zero, so the next slot for sale is the one where k equals slots.
    int slots, k, coin;
    bool tour;
    Verdict slot, missing;
  } cases[] = {
      {"the next slot", 2, 2, 10, false, std::nullopt, std::nullopt},
      {"the one after", 3, 3, 20, false, std::nullopt, std::nullopt},
      {"a slot past the next", 2, 3, 100, false, refuseSilently(), std::nullopt},
      {"never a sixth", 5, 5, 100, false, refuseSilently(), std::nullopt},
      {"short of gold", 4, 4, 29, false, refuseSilently(), std::nullopt},
      {"no gold at all", 2, 2, 4, false, refuseSilently(), refuse(LoaiKey::khongduvang)},
      {"in the tour", 2, 2, 100, true, refuse(LoaiKey::lamtheohuongdan), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt(keys::soosanxuat(f), c.slots);
    // Rows share one store, so the tour key must be removed again for rows outside the tour.
    if (c.tour)
      store.setInt(keys::huongdan, 10);
    else
      store.deleteKey(keys::huongdan);
    store.setInt(keys::coin, c.coin);
    EXPECT_EQ(factory_rules::canBuySlot(*game, f, c.k), c.slot);
    EXPECT_EQ(factory_rules::buySlot(*game, f, c.k), c.slot);
    EXPECT_EQ(store.getInt(keys::soosanxuat(f)), c.slot ? c.slots : c.slots + 1);
    // The price is looked up only after a purchase, so the refused k of 5 never indexes the table.
    EXPECT_EQ(store.getInt(keys::coin), c.slot ? c.coin : c.coin - factory_rules::kSlotPrice[c.k]);
    // A bought slot has already lowered the gold, so it is reset for the second purchase to start
    // from the row's amount.
    store.setInt(keys::coin, c.coin);
    EXPECT_EQ(factory_rules::payMissing(*game), c.missing);
    EXPECT_EQ(store.getInt(keys::coin), c.missing ? c.coin : c.coin - factory_rules::kMissingPrice);
  }
}

}  // namespace
}  // namespace farmisle::testing
