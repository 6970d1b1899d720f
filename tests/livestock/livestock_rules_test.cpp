/*
 * Checks the rules for buying a pen animal and paying for feed with gold directly on the store,
 * without the pen dialog. Each row sets the tour step, animal count and gold, asks whether the
 * purchase is allowed, then makes it and compares the verdict and the stored values. A refusal
 * must leave everything as it was.
 */
#include "livestock/livestock_rules.h"

#include "support/verdict_printer.h"
#include "world/world_fixture.h"

namespace farmisle::testing {
namespace {

class LivestockRulesTest : public WorldFixture {};

// An animal comes hungry for 20 gold, up to six, never with the tour's gold; feed missing from
// storage costs 3 gold.
TEST_F(LivestockRulesTest, AnimalsAndFeedForGold) {
  play();
  const std::string pen = "nhathuongmai20";
  struct Case {
    const char* what;
    int owned, coin;
    bool tour;
    Verdict animal, feed;
  } cases[] = {
      {"room and gold", 2, 20, false, std::nullopt, std::nullopt},
      {"a sixth", 5, 20, false, std::nullopt, std::nullopt},
      {"never a seventh", 6, 100, false, refuseSilently(), std::nullopt},
      {"short of gold", 0, 19, false, refuseSilently(), std::nullopt},
      {"no gold for feed", 0, 2, false, refuseSilently(), refuse(LoaiKey::khongduvang)},
      {"in the tour", 0, 100, true, refuse(LoaiKey::lamtheohuongdan), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tour)
      store.setInt(keys::huongdan, 10);
    else
      store.deleteKey(keys::huongdan);
    store.setInt(keys::slvatnuoi(pen), c.owned);
    // The slot about to be filled is cleared, so after a refusal its state must still read as
    // empty.
    store.deleteKey(keys::trangthaivatnuoi(c.owned, pen));
    store.setInt(keys::coin, c.coin);
    // The question comes before the act, because buying changes its answer: with five owned, a
    // sixth fills the pen.
    EXPECT_EQ(vatnuoi::canBuyAnimal(*game, pen), c.animal);
    EXPECT_EQ(vatnuoi::buyAnimal(*game, pen), c.animal);
    EXPECT_EQ(store.getInt(keys::coin), c.animal ? c.coin : c.coin - vatnuoi::kAnimalPrice);
    EXPECT_EQ(vatnuoi::owned(store, pen), c.animal ? c.owned : c.owned + 1);
    EXPECT_EQ(vatnuoi::state(store, c.owned, pen), c.animal ? "" : vatnuoi::doi);

    // The purchase may have spent the gold, so the feed check starts again from the row's amount.
    store.setInt(keys::coin, c.coin);
    EXPECT_EQ(vatnuoi::payFeed(*game), c.feed);
    EXPECT_EQ(store.getInt(keys::coin), c.feed ? c.coin : c.coin - vatnuoi::kFeedGoldPrice);
  }
}

}  // namespace
}  // namespace farmisle::testing
