// The currency packs on the simulated store: each pack credited once and at once, the pack
// table's order with duplicate identifiers, purchases that match no pack, failures and
// cancellations, a purchase delivered again after the game was closed or killed before it
// was confirmed, and the tour.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "core/content/content_parser.h"
#include "core/tutorial.h"
#include "platform/content_error.h"
#include "platform/purchases/simulated_purchase_service.h"
#include "platform/store/sqlite_store.h"
#include "rewards/in_app_purchase.h"
#include "rewards_fixture.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct CurrencyPacks : RewardsFixture {
  std::shared_ptr<PurchaseLedger> ledger = std::make_shared<PurchaseLedger>();
  PurchaseBackend backend;

  void SetUp() override {
    backend.settings = loadPurchaseSettings(FARMISLE_CONTENT_DIR);
    backend.makeService = [this](Game& g) { return std::make_unique<SimulatedPurchaseService>(g, ledger); };
    purchases = &backend;
    setDay(2026, 3, 10);
    startOn(content);
    leaveTutorial();
    restart();
  }
  In_App_Purchase& packs() { return *game->the<In_App_Purchase>(); }
  std::string& idOf(const char* field) { return backend.settings.packs[field].id; }
  int usd() { return save().getInt(keys::usd); }
  int coin() { return save().getInt(keys::coin); }
  // Plays on a save file from here on, past the tour, as a player's game would.
  std::unique_ptr<SqliteStore> openFile(const std::string& path) {
    auto opened = SqliteStore::open(path);
    EXPECT_NE(opened.store, nullptr) << opened.message;
    return std::move(opened.store);
  }
  void playOnFile(SqliteStore& file) {
    saveOn = &file;
    if (!file.hasKey(keys::level)) {
      restart();
      file.deleteKey(keys::huongdan);
      file.setString(keys::tutorial_start, "false");
      file.setInt(keys::ngaynhanqua, claimDate(clock.now()));
    }
    restart();
  }
  // Frames with the writer done after each, as a fast disk would be.
  void savedFrames(SqliteStore& file, int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      file.waitForWriter();
    }
  }
  void closeGame() {
    game->close();
    game.reset();
  }
  // Taps the pack's buy button (opening the popup first) and the sheet's Buy.
  void buy(const std::string& field) {
    if (!shown("In_App_Purchase/popup")) click("GUI/rewardButtons/btnPurchase");
    click("In_App_Purchase/popup/pack_" + field + "/" + field);
    ASSERT_TRUE(shown("StoreSheet"));
    click("StoreSheet/card/btnBuy");
  }
  // Runs frames until the currency changes (at most two seconds); false if it never does.
  bool untilCredited() {
    const int u = usd(), c = coin();
    for (int i = 0; i < 120; ++i) {
      frames(1);
      if (usd() != u || coin() != c) return true;
    }
    return false;
  }
};

// A file name of its own, as several test runs may share the temporary folder.
std::string tempPath(const std::string& stem) {
  std::random_device rd;
  return (std::filesystem::temp_directory_path() /
          ("farmisle-" + stem + "-" + std::to_string(rd()) + std::to_string(rd()) + ".json"))
      .string();
}

}  // namespace

TEST_F(CurrencyPacks, EachPackIsCreditedOnceTheMomentTheStoreCompletes) {
  for (const CurrencyPack& pack : kCurrencyPacks) {
    const int u = usd(), c = coin();
    buy(pack.field);
    ASSERT_TRUE(untilCredited()) << pack.field;
    EXPECT_EQ(coin(), c + (pack.gold ? pack.amount : 0)) << pack.field;
    EXPECT_EQ(usd(), u + (pack.gold ? 0 : pack.amount)) << pack.field;
    EXPECT_TRUE(shown("In_App_Purchase/success"));
    EXPECT_EQ(find("In_App_Purchase/success/rewardAmount")->label->text, "x" + std::to_string(pack.amount));
    EXPECT_EQ(find("In_App_Purchase/success/rewardImg")->sprite->picture, pack.gold ? packs().coin : packs().money);
    // The confirmation comes a frame after the credit. Confirming first could lose the purchase if
    // the game died in between.
    frames(1);
    EXPECT_TRUE(ledger->pending().empty()) << "confirmed once the credit is saved";
    seconds(kFlight);
    // Just one balance has moved, so the sum serves gold and money packs alike, and a second
    // payment at the end of the fly-in would show in it.
    EXPECT_EQ(coin() + usd(), c + u + pack.amount) << pack.field << ": the landing pays nothing more";
    click("In_App_Purchase/success/OnCloseButtonClick");
    EXPECT_FALSE(shown("In_App_Purchase/purchaseBG"));
  }
}

TEST_F(CurrencyPacks, TheFirstPackInTheTableWinsWhenTwoShareAnIdentifier) {
  // The button pressed below sells 500 money, but its identifier now also belongs to the 2500 coin
  // pack. match() takes the first entry in table order, so the player gets 2500 coins and no
  // money. Likewise the identifier now shared by coin_purchase_250 finds coin_purchase_100.
  idOf("money_purchase_500") = idOf("coin_purchase_2500");
  idOf("coin_purchase_250") = idOf("coin_purchase_100");
  restart();
  EXPECT_STREQ(packs().match(idOf("coin_purchase_2500"))->field, "coin_purchase_2500");
  EXPECT_STREQ(packs().match(idOf("coin_purchase_250"))->field, "coin_purchase_100");
  EXPECT_EQ(packs().match("farmisle.unknown"), nullptr);
  const int c = coin(), u = usd();
  buy("money_purchase_500");
  ASSERT_TRUE(untilCredited());
  EXPECT_EQ(coin(), c + 2500);
  EXPECT_EQ(usd(), u);
}

TEST_F(CurrencyPacks, APurchaseOfNoPackGrantsNothingShowsNothingAndStaysWithTheStore) {
  // Puts a paid purchase straight into the store's record, without the sheet. It matches no pack,
  // and leaving it unconfirmed keeps it pending instead of losing it.
  ledger->add("com.other.game.gems");
  const int c = coin(), u = usd();
  restart();
  seconds(1);
  EXPECT_EQ(coin(), c);
  EXPECT_EQ(usd(), u);
  EXPECT_FALSE(shown("In_App_Purchase/success"));
  ASSERT_EQ(ledger->pending().size(), 1u);
  EXPECT_EQ(ledger->pending()[0].productId, "com.other.game.gems");
}

TEST_F(CurrencyPacks, AFailedPaymentAndACancelledSheetChangeNothing) {
  // An identifier starting with "fail" makes the simulated store turn the payment down.
  idOf("coin_purchase_100") = "fail.coin_100";
  restart();
  const int c = coin(), u = usd();
  buy("coin_purchase_100");
  seconds(2);
  EXPECT_FALSE(shown("StoreSheet"));

  // Clicked directly instead of through buy(), which would go on to press Buy. This needs the
  // popup to have stayed open after the failure.
  click("In_App_Purchase/popup/pack_money_purchase_500/money_purchase_500");
  click("StoreSheet/card/btnCancel");
  seconds(2);
  EXPECT_FALSE(shown("StoreSheet"));
  EXPECT_EQ(coin(), c);
  EXPECT_EQ(usd(), u);
  EXPECT_TRUE(ledger->pending().empty());
  EXPECT_FALSE(shown("In_App_Purchase/success"));
  EXPECT_TRUE(shown("In_App_Purchase/popup")) << "the popup stays open";
}

TEST_F(CurrencyPacks, APurchaseTheGameNeverHeardOfIsDeliveredAtTheNextStart) {
  // The store completed the payment; the game was killed before it was told.
  ledger->add(idOf("money_purchase_2500"));
  const int u = usd();
  restart();
  frames(2);
  EXPECT_EQ(usd(), u + 2500);
  EXPECT_TRUE(shown("In_App_Purchase/success"));
  EXPECT_TRUE(ledger->pending().empty());
  restart();
  seconds(1);
  EXPECT_EQ(usd(), u + 2500) << "credited once";
}

TEST_F(CurrencyPacks, AGameClosedBeforeTheConfirmationIsNotCreditedTwice) {
  const int c = coin();
  buy("coin_purchase_500");
  ASSERT_TRUE(untilCredited());
  // This gap between credit and confirmation is what the test needs; one more frame would empty
  // the ledger. After the restart the same transaction comes again, and unless the game knows it
  // as credited the balance would reach c + 1000.
  ASSERT_EQ(ledger->pending().size(), 1u) << "not confirmed in the frame of the credit";
  restart();  // closed with the fly-in in the air and the purchase unconfirmed
  seconds(kFlight);
  EXPECT_EQ(coin(), c + 500);
  EXPECT_TRUE(ledger->pending().empty()) << "the purchase delivered again is confirmed";
  EXPECT_FALSE(shown("In_App_Purchase/success")) << "nothing new to show";
}

// The save cannot be written (a full disk): the credit shows but the store keeps the purchase,
// and the next start, with the old gold on disk, is credited once.
TEST_F(CurrencyPacks, APurchaseIsConfirmedOnlyOnceItsCreditIsOnDisk) {
  const std::string path = tempPath("packs-full") + ".db";
  int before = 0;
  {
    auto file = openFile(path);
    playOnFile(*file);
    savedFrames(*file, 2);
    before = coin();
    file->simulateDiskFull(true);
    buy("coin_purchase_250");
    ASSERT_TRUE(untilCredited());
    EXPECT_EQ(coin(), before + 250);
    savedFrames(*file, 90);
    EXPECT_EQ(ledger->pending().size(), 1u) << "the credit never reached the disk";
    closeGame();
    EXPECT_FALSE(file->flush());
  }
  {
    auto file = openFile(path);
    EXPECT_EQ(file->getInt(keys::coin), before);
    playOnFile(*file);
    savedFrames(*file, 3);
    EXPECT_EQ(coin(), before + 250) << "delivered again and credited";
    EXPECT_TRUE(ledger->pending().empty());
    closeGame();
  }
  auto file = openFile(path);
  playOnFile(*file);
  savedFrames(*file, 3);
  EXPECT_EQ(coin(), before + 250) << "once";
  closeGame();
  file.reset();
  for (const char* part : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + part);
}

// A slow disk: the store hears of the purchase only after the transaction holding the credit
// has committed, however many frames that takes.
TEST_F(CurrencyPacks, ASlowWriteHoldsTheConfirmationBackUntilItCommits) {
  const std::string path = tempPath("packs-slow") + ".db";
  {
    auto file = openFile(path);
    playOnFile(*file);
    savedFrames(*file, 2);
    file->holdWriter(true);
    buy("money_purchase_1000");
    ASSERT_TRUE(untilCredited());
    frames(60);
    EXPECT_EQ(ledger->pending().size(), 1u);
    file->holdWriter(false);
    savedFrames(*file, 3);
    EXPECT_TRUE(ledger->pending().empty());
    closeGame();
  }
  for (const char* part : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + part);
}

// A pack waiting with the store, delivered on a new game (a damaged save moved aside, or a
// player starting over), outlasts quitting inside the tour and is credited once it is over.
TEST_F(CurrencyPacks, APurchaseDeliveredDuringTheTourWaitsForItsEndAndSurvivesItsWipe) {
  store.deleteAll();
  ledger->add(idOf("coin_purchase_2500"));
  restart();
  ASSERT_TRUE(Tutorial::of(*game).running());
  const int newGame = coin();
  seconds(1);
  EXPECT_EQ(coin(), newGame);
  EXPECT_EQ(ledger->pending().size(), 1u);
  restart();  // quit inside the tour: the save starts again
  seconds(1);
  EXPECT_EQ(coin(), newGame);
  ASSERT_EQ(ledger->pending().size(), 1u);
  store.deleteKey(keys::huongdan);  // the tour ends
  store.setString(keys::tutorial_start, "false");
  frames(3);
  EXPECT_EQ(coin(), newGame + 2500);
  EXPECT_TRUE(ledger->pending().empty());
}

TEST_F(CurrencyPacks, AStoreRecordThatCannotBeWrittenIsToldLikeTheSave) {
  ledger = std::make_shared<PurchaseLedger>(tempPath("no-folder") + "/save.db-store.json");
  restart();
  buy("coin_purchase_100");
  ASSERT_TRUE(untilCredited());
  frames(2);
  Node* text = find("thongbaocanvas/SaveStatus/SaveMessage/text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->label->text, "Cannot save: the save file cannot be written");
}

TEST_F(CurrencyPacks, TheTourHidesTheButtonAndRefusesThePopup) {
  store.setInt(keys::huongdan, 5);
  // Called directly, since the tour also hides the button. The refusal must be immediate, as no
  // frame runs before the check, while the button gets 0.6 seconds to go.
  packs().Open();
  EXPECT_FALSE(shown("In_App_Purchase/popup"));
  seconds(0.6);
  EXPECT_FALSE(shown("GUI/rewardButtons/btnPurchase"));
}

TEST(PurchaseLedgerFile, PendingPurchasesSurviveAReopenAndIdsNeverRepeat) {
  const std::string path = tempPath("ledger");
  std::remove(path.c_str());
  Purchase a, b;
  {
    // The inner scope destroys this ledger, so what the next one knows must come from the file.
    PurchaseLedger l(path);
    a = l.add("p.one");
    b = l.add("p.two");
    l.remove(a.transactionId);
  }
  PurchaseLedger again(path);
  ASSERT_EQ(again.pending().size(), 1u);
  EXPECT_EQ(again.pending()[0].transactionId, b.transactionId);
  EXPECT_EQ(again.pending()[0].productId, "p.two");
  Purchase c = again.add("p.three");
  // The first purchase has left the pending list by now, so an identifier worked out from that
  // list alone could be given out again.
  EXPECT_NE(c.transactionId, a.transactionId);
  EXPECT_NE(c.transactionId, b.transactionId);
  EXPECT_NE(PurchaseLedger().add("x").transactionId, PurchaseLedger().add("x").transactionId);
  std::remove(path.c_str());
}

TEST(PurchaseLedgerFile, AnUnreadableLedgerIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string path = tempPath("ledger-bad");
  std::remove((path + ".unreadable").c_str());
  {
    std::ofstream out(path);
    // The JSON breaks off inside the list. Leaving the scope closes the stream, so the text is on
    // disk before the ledger reads it.
    out << "{\"next\": 3, \"pending\": [";
  }
  PurchaseLedger l(path);
  EXPECT_TRUE(l.pending().empty());
  EXPECT_NE(l.error(), "");
  EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
  // The addition must reach the file at once: the next line reads it through a second ledger while
  // this one is still alive.
  l.add("p.one");
  EXPECT_EQ(PurchaseLedger(path).pending().size(), 1u);
  std::remove(path.c_str());
  std::remove((path + ".unreadable").c_str());
}

TEST(PurchaseLedgerFile, AnOlderLedgerIsReadAndALineCutShortAtTheEndIsDropped) {
  const std::string path = tempPath("ledger-old");
  {
    std::ofstream out(path);
    out << "{\n \"next\": 7,\n \"pending\": [\n  {\"product\": \"p.a\", \"transaction\": \"t-1\"}\n ]\n}\n";
  }
  {
    PurchaseLedger l(path);
    ASSERT_EQ(l.pending().size(), 1u);
    EXPECT_EQ(l.pending()[0].transactionId, "t-1");
    l.add("p.b");
    std::ofstream(path, std::ios::app) << "{\"add\": \"t-9\", \"prod";  // a power cut mid-line
  }
  PurchaseLedger again(path);
  EXPECT_EQ(again.error(), "");
  ASSERT_EQ(again.pending().size(), 2u);
  EXPECT_EQ(again.pending()[1].productId, "p.b");
  const std::string id = again.add("p.c").transactionId;
  EXPECT_GT(std::stoull(id.substr(id.find('-') + 1)), 7u) << "the count goes on past the older file's";
  std::remove(path.c_str());
}

// A record that cannot be written is told like the save's own trouble, and written whole once
// it can be, so nothing in it is missing.
TEST(PurchaseLedgerFile, ARecordThatCannotBeWrittenIsToldAndWrittenWholeLater) {
  const std::filesystem::path dir = tempPath("ledger-dir");
  const std::string path = (dir / "save.db-store.json").string();
  PurchaseLedger l(path);
  Purchase a = l.add("p.one");
  EXPECT_NE(l.problem(), SaveStore::Problem::none);
  EXPECT_NE(l.error(), "");
  l.add("p.two");
  l.remove(a.transactionId);
  EXPECT_FALSE(l.flush());
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(l.flush());
  EXPECT_EQ(l.problem(), SaveStore::Problem::none);
  l.add("p.three");
  PurchaseLedger again(path);
  ASSERT_EQ(again.pending().size(), 2u);
  EXPECT_EQ(again.pending()[0].productId, "p.two");
  EXPECT_EQ(again.pending()[1].productId, "p.three");
  std::filesystem::remove_all(dir);
}

TEST(PurchaseSettingsFile, EveryPackNeedsAnIdAndAPriceAndNothingElse) {
  const nlohmann::json shipped = readContentFile(FARMISLE_CONTENT_DIR, "settings.json");
  EXPECT_EQ(parsePurchaseSettings(shipped, "settings.json").packs.size(), kCurrencyPacks.size());
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* message;  // a part of the error
  } cases[] = {
      {"no member", [](auto& d) { d.erase("purchases"); }, "field purchases: missing"},
      {"a pack missing", [](auto& d) { d["purchases"].erase("money_purchase_4000"); }, "money_purchase_4000: missing"},
      {"an unknown pack", [](auto& d) { d["purchases"]["gem_purchase_5"] = d["purchases"]["coin_purchase_100"]; },
       "gem_purchase_5: unknown field"},
      {"an empty id", [](auto& d) { d["purchases"]["coin_purchase_250"]["id"] = ""; }, "field id: must be a non-empty"},
      {"a number for a price", [](auto& d) { d["purchases"]["coin_purchase_250"]["price"] = 1.99; },
       "field price: must be a non-empty"},
      {"an extra field", [](auto& d) { d["purchases"]["coin_purchase_250"]["title"] = "x"; }, "field title: unknown"},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so one change does not carry over into the next.
    nlohmann::json doc = shipped;
    c.change(doc);
    try {
      parsePurchaseSettings(doc, "settings.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}
