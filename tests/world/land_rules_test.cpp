/*
 * Checks the rules for buying land without opening the dialog. Each table row gives balances and
 * needs; the test prices the shortfall, asks for the verdict on both ways of paying, then carries
 * both out and expects the same verdicts again. All state passes through the store, so balances
 * are written there before a purchase and read back from the same keys after it.
 */
#include "world/land_rules.h"

#include <cctype>

#include "support/verdict_printer.h"
#include "world_fixture.h"

namespace farmisle::testing {
namespace {

using land_rules::kBoCao;
using land_rules::kXeDay;
using land_rules::kXeng;

// The parcel's two ways to pay, from one set of balances and needs.
struct LandCase {
  const char* what;
  int usd, xeng, boCao, xeDay, coin;  // what the player has
  int needUsd, needXeng, needBoCao, needXeDay;
  int gold;           // the gold price of what is short
  // An empty verdict means the purchase goes ahead. A filled one is a refusal, which is why the
  // test's if (c.withTools) branch expects unchanged balances.
  Verdict withTools;  // buy with money and tools
  Verdict withGold;   // buy with gold instead
};

class LandRulesTest : public WorldFixture, public ::testing::WithParamInterface<LandCase> {};

TEST_P(LandRulesTest, PaysWhatTheAnswerSaysAndNothingOnARefusal) {
  const LandCase& c = GetParam();
  play(10, c.usd, c.coin);
  // Each way starts from the same balances.
  auto prepare = [&] {
    store.setInt(keys::usd, c.usd);
    store.setInt(keys::coin, c.coin);
    store.setInt(keys::slvpoto(kXeng), c.xeng);
    store.setInt(keys::slvpoto(kBoCao), c.boCao);
    store.setInt(keys::slvpoto(kXeDay), c.xeDay);
    // Kept equal to the sum of the three counts above, since a purchase that takes tools lowers
    // this total too.
    store.setInt(keys::slkho, c.xeng + c.boCao + c.xeDay);
    store.setInt(keys::sltienmodat, c.needUsd);
    store.setInt(keys::slxengmodat, c.needXeng);
    store.setInt(keys::slbocaomodat, c.needBoCao);
    store.setInt(keys::slxedaymodat, c.needXeDay);
  };
  prepare();
  EXPECT_EQ(land_rules::goldPrice(store), c.gold);
  EXPECT_EQ(land_rules::canBuy(store), c.withTools);
  EXPECT_EQ(land_rules::canBuyWithGold(store), c.withGold);

  EXPECT_EQ(land_rules::buy(*game), c.withTools);
  if (c.withTools) {
    EXPECT_EQ(store.getInt(keys::usd), c.usd);
    EXPECT_EQ(store.getInt(keys::slvpoto(kXeng)), c.xeng);
    EXPECT_EQ(store.getInt(keys::sltienmodat), c.needUsd);
  } else {
    EXPECT_EQ(store.getInt(keys::usd), c.usd - c.needUsd);
    EXPECT_EQ(store.getInt(keys::slvpoto(kXeng)), c.xeng - c.needXeng);
    EXPECT_EQ(store.getInt(keys::slvpoto(kXeDay)), c.xeDay - c.needXeDay);
    EXPECT_EQ(store.getInt(keys::sltienmodat), c.needUsd + land_rules::kTangGia);
    EXPECT_GE(store.getInt(keys::slxengmodat), c.needXeng);
  }
  EXPECT_EQ(store.getInt(keys::coin), c.coin);

  // The first purchase may have spent money and tools and raised the price, so the second way
  // needs everything written again.
  prepare();
  EXPECT_EQ(land_rules::buyWithGold(*game), c.withGold);
  EXPECT_EQ(store.getInt(keys::coin), c.withGold ? c.coin : c.coin - c.gold);
  // Gold stands in for what is short: the money and tools stay, the price of money too.
  EXPECT_EQ(store.getInt(keys::usd), c.usd);
  EXPECT_EQ(store.getInt(keys::slvpoto(kXeng)), c.xeng);
  EXPECT_EQ(store.getInt(keys::sltienmodat), c.needUsd);
}

// In the third row one xeng and two boCao are missing: 3 * 2 = 6 gold, exactly what the player
// holds. The fourth is short of money and four tools: 1 + 4 * 2 = 9 against 6, refused with a
// message. With nothing short, as in the first row, the gold way refuses silently.
INSTANTIATE_TEST_SUITE_P(Cases, LandRulesTest,
                         ::testing::Values(LandCase{"all met", 200, 2, 1, 3, 0, 100, 1, 1, 1, 0, std::nullopt,
                                                    refuseSilently()},
                                           LandCase{"money short by any amount costs one gold", 99, 1, 1, 1, 1, 100, 1,
                                                    1, 1, 1, refuseSilently(), std::nullopt},
                                           LandCase{"each missing tool costs two", 500, 0, 0, 1, 6, 100, 1, 2, 1, 6,
                                                    refuseSilently(), std::nullopt},
                                           LandCase{"short of gold too", 0, 0, 0, 0, 6, 100, 1, 2, 1, 9,
                                                    refuseSilently(), refuse(LoaiKey::khongduvang)}),
                         [](const auto& info) {
                           // A gtest case name may hold only letters, digits and underscores, so
                           // "all met" becomes all_met. The cast matters because isalnum is
                           // undefined for negative char values.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace farmisle::testing
