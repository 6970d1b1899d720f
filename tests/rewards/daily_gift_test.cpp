// The daily gift: the weekly table and its draw, opening by itself, claiming today's cell
// once, across days and weeks, and what each kind of gift pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "inventory/item_ref.h"
#include "rewards/gift_rules.h"
#include "rewards_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

// 2026-03-09 is a Monday.
constexpr int kYear = 2026, kMarch = 3;

struct DailyGift : RewardsFixture {
  std::string cell(const std::string& day) { return "DaiLyGift/window/content/nhanQua" + day; }
  int usd() { return store.getInt(keys::usd); }
  int coin() { return store.getInt(keys::coin); }

  // Claims today's gift of 120 (money on the 10th, gold on the 11th) and stops while it is in
  // the air; answers the counter's key and what it held before the claim.
  std::pair<std::string, int> claimTodaysGiftInTheAir(int kind) {
    playOn(kYear, kMarch, kind == kQuaTien ? 10 : 11);
    const int d = cellOf(clock.now());
    setGift(d, kind, 0, 120);
    std::string key = kind == kQuaTien ? keys::usd : keys::coin;
    const int before = store.getInt(key);
    click(cell(kTenNgay[static_cast<size_t>(d)]));
    seconds(0.2);
    return {key, before};
  }
};

}  // namespace

TEST(GiftTable, ItemDaysOfATableNameDifferentItemsAndAmountsStayInTheirRanges) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random r(seed);
    // If the draw kept these two ids, mangID would end up longer than the set of items found and
    // the size check below would fail.
    std::vector<int> mangID = {3, 4};  // left from an earlier table: emptied first
    auto table = drawGiftTable(r, 15, mangID);
    std::set<int> items;
    for (const QuaTang& q : table) {
      if (q.loai == kQuaTien) {
        // Both ranges are half open: money runs from 100 to 299 and gold from 10 to 29. Neither
        // names an item, so the id has to be 0.
        EXPECT_TRUE(q.id == 0 && q.sl >= 100 && q.sl < 300) << q.sl;
      } else if (q.loai == kQuaVang) {
        EXPECT_TRUE(q.id == 0 && q.sl >= 10 && q.sl < 30) << q.sl;
      } else {
        EXPECT_TRUE(q.loai >= 0 && q.loai < 10 && q.id >= 0 && q.id < 15 && (q.sl == 1 || q.sl == 2));
        // The insert reports false when the id is already in the set, which is how a repeat within
        // one table is caught.
        EXPECT_TRUE(items.insert(q.id).second) << "seed " << seed << ": item " << q.id << " twice";
      }
    }
    EXPECT_EQ(mangID.size(), items.size());
  }
}

// With fewer tools than item days, distinct ids are impossible, so the draw has to allow repeats
// to finish at all. The second draw starts with mangID as the first one left it, which shows that
// a used-up list does not block the next table.
TEST(GiftTable, ACatalogueSmallerThanTheItemDaysRepeatsInsteadOfStalling) {
  for (int tools : {1, 3, 6}) {
    Random r(7);
    std::vector<int> mangID;
    for (int draw = 0; draw < 2; ++draw) {
      auto table = drawGiftTable(r, tools, mangID);
      std::set<int> items;
      int itemDays = 0;
      for (const QuaTang& q : table)
        if (q.loai != kQuaTien && q.loai != kQuaVang) {
          ++itemDays;
          items.insert(q.id);
          EXPECT_LT(q.id, tools);
        }
      // Every item is used before any repeats.
      EXPECT_EQ(static_cast<int>(items.size()), std::min(itemDays, tools));
    }
  }
}

TEST_F(DailyGift, AFirstStartOnAMondayWithTwelveToolsDrawsTwiceAndEnds) {
  content.oto.data.resize(12);
  setDay(kYear, kMarch, 9);
  startOn(content);
  // The mark is the day of the year counted from 1: 31 days of January, 28 of February and 9 of
  // March make 68.
  EXPECT_EQ(store.getInt(keys::ngaythuhai), 68);
  std::set<int> items;
  for (int d = 0; d < 7; ++d) {
    int k = store.getInt(keys::loaiquatang(d));
    if (k != kQuaTien && k != kQuaVang) {
      EXPECT_LT(store.getInt(keys::idquatang(d)), 12);
      // A table has at most seven item days against twelve tools, so ids can stay distinct within
      // it.
      EXPECT_TRUE(items.insert(store.getInt(keys::idquatang(d))).second);
    }
  }
}

TEST_F(DailyGift, TheTableIsDrawnOnTheFirstStartAndAgainOnlyOnTheFirstStartOfAMonday) {
  setDay(kYear, kMarch, 11);  // a Wednesday, the first start ever: the tour runs
  startOn(content);
  // No Monday has drawn a table yet, so the mark still reads 0.
  EXPECT_EQ(store.getInt(keys::ngaythuhai), 0);
  // This value matches no weekday name, so it cannot be taken for a claim made today.
  EXPECT_EQ(store.getString(keys::homnay), "a");
  EXPECT_FALSE(shown("DaiLyGift")) << "the tour keeps the gift closed";
  auto first = table();
  finishTour();

  // These starts run on the same store, so the 21 numbers of the table, three for each day, must
  // come back unchanged.
  for (int day : {12, 15}) {  // Thursday, Sunday: the same table
    playOn(kYear, kMarch, day);
    EXPECT_EQ(table(), first) << "March " << day;
  }
  options.seed = 2;           // every game of the fixture draws alike otherwise
  playOn(kYear, kMarch, 16);  // Monday: a new table
  EXPECT_EQ(store.getInt(keys::ngaythuhai), 75);
  auto monday = table();
  EXPECT_NE(monday, first);
  playOn(kYear, kMarch, 16);  // a second start that Monday draws nothing
  EXPECT_EQ(table(), monday);
}

TEST_F(DailyGift, TodaysGiftIsClaimedOnceAndOtherDaysAreRefused) {
  playOn(kYear, kMarch, 10);  // Tuesday
  // Cell 1 is Tuesday, as cells count from Monday at 0. The gift is written after the start so
  // that the start cannot replace it.
  setGift(1, kQuaVang, 0, 25);
  // The dialog was already filled when the game started, so its cells have to be filled again to
  // show the gift just written.
  gift().setInfoDay();
  ASSERT_TRUE(shown("DaiLyGift")) << "an unclaimed gift opens by itself";
  EXPECT_TRUE(shown(cell("Tuesday") + "/receive"));
  EXPECT_EQ(find(cell("Tuesday") + "/txtSL")->label->text, "x25");

  click(cell("Wednesday"));
  EXPECT_EQ(notices(), std::vector<std::string>{"Cannot received this gift for today"});
  EXPECT_TRUE(shown("DaiLyGift"));

  const int before = coin();
  click(cell("Tuesday"));
  EXPECT_FALSE(shown("DaiLyGift"));
  EXPECT_EQ(coin(), before) << "gold is paid when its icon lands";
  seconds(kFlight);
  EXPECT_EQ(coin(), before + 25);
  EXPECT_EQ(store.getString(keys::homnay), "Tuesday");

  gift().Open();
  EXPECT_TRUE(shown(cell("Tuesday") + "/imgDaNhan"));
  EXPECT_FALSE(shown(cell("Tuesday") + "/receive"));
  click(cell("Tuesday"));
  // Gold arrives late, so a wrong second payment would show only after a full flight.
  seconds(kFlight);
  EXPECT_EQ(coin(), before + 25) << "a second tap gives nothing";

  restart();
  EXPECT_FALSE(shown("DaiLyGift")) << "claimed today: it stays closed";
}

// The steps share one store, so each start sees the claims made before it. The 18th is the hard
// case: the last claim, on the 11th, was also on a Wednesday, so the weekday name alone cannot
// tell the two apart.
TEST_F(DailyGift, ClaimsAcrossDaysAndWeeks) {
  struct Step {
    int day;     // of March 2026
    bool opens;  // the gift opens by itself at the start
    const char* cell;
  } steps[] = {
      {10, true, "Tuesday"},    // claimed
      {11, true, "Wednesday"},  // the next day offers the next cell
      {18, true, "Wednesday"},  // the same weekday a week later offers a fresh claim
  };
  for (const Step& s : steps) {
    playOn(kYear, kMarch, s.day);
    int d = cellOf(clock.now());
    // The drawn gift is replaced by a known one, so the expected payment is 150 whatever the seed
    // drew.
    setGift(d, kQuaTien, 0, 150);
    EXPECT_EQ(shown("DaiLyGift"), s.opens) << "March " << s.day;
    const int before = usd();
    gift().Open();
    click(cell(s.cell));
    seconds(kFlight);
    EXPECT_EQ(usd(), before + 150) << "March " << s.day;
    restart();
    EXPECT_FALSE(shown("DaiLyGift")) << "March " << s.day;
  }
}

TEST_F(DailyGift, ASaveFromBeforeTheClaimDateCountsTheWeekdayName) {
  playOn(kYear, kMarch, 10);
  // Without the claim date the weekday name alone decides: "Tuesday" on a Tuesday counts as
  // claimed, while "Monday" below leaves the gift open.
  store.deleteKey(keys::ngaynhanqua);
  store.setString(keys::homnay, "Tuesday");
  restart();
  EXPECT_FALSE(shown("DaiLyGift"));
  EXPECT_TRUE(gift().claimedToday());
  store.setString(keys::homnay, "Monday");
  restart();
  EXPECT_TRUE(shown("DaiLyGift"));
}

TEST_F(DailyGift, AnItemGiftGoesIntoTheWarehouseAtOnceOrWaitsWhenItIsFull) {
  playOn(kYear, kMarch, 10);
  const ItemRef nail{LoaiKho::vpoto, 4};
  const std::string count = countKey(nail);
  // Kind 5 is neither money nor gold, so the id names a tool and the amount goes into the
  // warehouse.
  setGift(1, 5, nail.id, 2);
  // 49 plus 2 would pass the capacity of 50, so the whole gift is refused; the one free place is
  // not filled with half of it.
  store.setInt(keys::slkho, 49);
  store.setInt(keys::slkhomax, 50);
  const int had = store.getInt(count);

  click(cell("Tuesday"));
  EXPECT_EQ(notices(), std::vector<std::string>{"Storge is full!"});
  EXPECT_EQ(store.getInt(count), had);
  EXPECT_TRUE(shown("DaiLyGift"));
  EXPECT_FALSE(gift().claimedToday());

  // 48 plus 2 is exactly 50, which shows that a gift may fill the warehouse to the brim.
  store.setInt(keys::slkho, 48);
  seconds(1.1);
  click(cell("Tuesday"));
  EXPECT_EQ(store.getInt(count), had + 2);
  EXPECT_EQ(store.getInt(keys::slkho), 50);
  EXPECT_TRUE(gift().claimedToday());
  EXPECT_FALSE(shown("DaiLyGift"));
}

TEST_F(DailyGift, TheTourHidesTheButtonAndKeepsTheDialogClosed) {
  setDay(kYear, kMarch, 10);
  startOn(content);
  EXPECT_FALSE(shown("DaiLyGift"));
  EXPECT_FALSE(shown("GUI/rewardButtons/btnDaiLyGift"));
  // This also clears the claim date, so today's gift counts as waiting once the button returns.
  finishTour();
  seconds(0.6);
  EXPECT_TRUE(shown("GUI/rewardButtons/btnDaiLyGift"));
  EXPECT_TRUE(shown("GUI/rewardButtons/btnDaiLyGift/slQua"));
  click("GUI/rewardButtons/btnDaiLyGift");
  EXPECT_TRUE(shown("DaiLyGift"));
}

TEST_F(DailyGift, TodaysGiftIsPaidWhenTheGameClosesDuringItsFlight) {
  for (int kind : {kQuaTien, kQuaVang}) {
    const auto [key, before] = claimTodaysGiftInTheAir(kind);
    restart();
    EXPECT_EQ(store.getInt(key), before + 120) << key;
    seconds(kFlight);
    EXPECT_EQ(store.getInt(key), before + 120) << key << " paid once";
    EXPECT_TRUE(gift().claimedToday());
  }
}

// Killed with the gift in the air: the save as it was after the claim's frame is all the next
// start has, and it pays the gift, once.
TEST_F(DailyGift, AGiftInTheAirWhenTheGameIsKilledIsPaidAtTheNextStartOnce) {
  for (int kind : {kQuaTien, kQuaVang}) {
    const auto [key, before] = claimTodaysGiftInTheAir(kind);
    const MemoryStore atTheKill = store;
    game->close();  // the clean close pays; the kill does not get to
    store = atTheKill;
    restart();
    EXPECT_EQ(store.getInt(key), before + 120) << key;
    EXPECT_TRUE(gift().claimedToday());
    seconds(kFlight);
    restart();
    EXPECT_EQ(store.getInt(key), before + 120) << key << " paid once";
  }
}

// Left open from Sunday night into Monday, when the table is drawn again: the first tap shows
// Monday's new gift instead of giving another than the cell showed; the next gives it.
TEST_F(DailyGift, ADialogLeftOpenAcrossMidnightShowsTheNewGiftBeforeGivingIt) {
  playOn(kYear, kMarch, 15);  // a Sunday
  clock.set(makeLocalTime(kYear, kMarch, 15, 23, 59, 58));
  setGift(0, kQuaTien, 0, 777);
  gift().Open();
  ASSERT_EQ(find(cell("Monday") + "/txtSL")->label->text, "x777");
  seconds(4);  // past midnight, the dialog still open
  const int usd = store.getInt(keys::usd), coin = store.getInt(keys::coin);
  click(cell("Monday"));
  EXPECT_FALSE(gift().claimedToday());
  const QuaTang q = gift().gift(0);
  ASSERT_NE(q.sl, 777) << "a new table";
  EXPECT_EQ(find(cell("Monday") + "/txtSL")->label->text, "x" + std::to_string(q.sl));
  EXPECT_EQ(store.getInt(keys::usd), usd);
  const std::string tool = countKey({LoaiKho::vpoto, q.id});
  const int tools = store.getInt(tool);
  click(cell("Monday"));
  seconds(kFlight);
  EXPECT_TRUE(gift().claimedToday());
  EXPECT_EQ(store.getInt(keys::usd), usd + (q.loai == kQuaTien ? q.sl : 0));
  EXPECT_EQ(store.getInt(keys::coin), coin + (q.loai == kQuaVang ? q.sl : 0));
  if (q.loai != kQuaTien && q.loai != kQuaVang) {
    EXPECT_EQ(store.getInt(tool), tools + q.sl);
  }
}
