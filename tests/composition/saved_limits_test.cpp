// Absurd saved values (negative, huge, another type, NULL) in every key family the game uses
// as a count, an index or a size: brought within the content's limits and written back, and a
// factory with a broken queue plays on.
#include "composition/saved_limits.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "factories/factory_fixture.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "support/game_fixture.h"

namespace farmisle::testing {
namespace {

constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();

int32_t last(size_t n) { return static_cast<int32_t>(n) - 1; }

struct Case {
  std::string key;
  StoredValue value;
  int32_t expected;
};

// Keys of one object each: a factory with three slots, a pen, a house with an order of crops
// (line 0) and one of products (line 1), a boat, a plot, a garage, a community house.
void setScene(SaveStore& s) {
  s.setInt("soosanxuatF", 3);
  s.setInt("loaidh0H", 0);
  s.setInt("loaidh1H", 1);
  s.setString("loaihang2", "oto");
}

std::vector<Case> cases(const Content& c) {
  const int32_t crops = last(c.ns.data.size()), products = last(c.spNhaMay.data.size()),
                tools = last(c.oto.data.size()), sea = last(c.thuyen.data.size());
  const auto slots = static_cast<int32_t>(c.island.marketSlots.size());
  const int32_t boats = std::min<int32_t>(6, static_cast<int32_t>(c.island.boats.size()));
  const float nan = std::nanf("");
  return {
      // factories: slots, queue, finished
      {"soosanxuatG", -7, 2},
      {"soosanxuatK", 100, 5},
      {"soosanxuatL", std::string("five"), 2},
      {"dangsanxuatF", -7, 0},
      {"dangsanxuatG", kHuge, 2},
      {"dangsanxuatK", 5, 5},
      {"dangsanxuatF2", 2.9f, 2},
      {"sanxuatxongK", 99, 5},
      {"idvpdangsanxuatF0", -1, 0},
      // pens
      {"slvatnuoiP", 0, 1},
      {"slvatnuoiQ", 1000, 6},
      {"slvatnuoiR", nan, 1},
      // market stalls and boats
      {"slgiohang", 0, 4},
      {"slgiohang", 999, std::max(4, slots)},
      {"slthuyen", -3, 1},
      {"slthuyen", 50, boats},
      {"idvpgiohang2", 999, tools},
      {"slvpgiohang2", -4, 0},
      // orders
      {"sldhH", 9, 3},
      {"loaidh2H", 7, 2},
      {"idvp0H", 999, crops},
      {"idvp1H", 999, products},
      {"slvp0H", -5, 0},
      {"iconkhachhangH", kHuge, last(c.island.avatar.size())},
      // boats' cargo, crops, the garage, community houses
      {"idvpthuyen0", -1, 0},
      {"idvpthuyen1", kHuge, sea},
      {"idcaynhadacbiet00", 1000000, crops},
      {"idnlgara", -2, 0},
      {"idptgara", 500, tools},
      {"slnlgara", -1, 0},
      {"slvpmonhacongdongC", 50, 3},
      {"idmonhacongdong0C", -1, 0},
      // stock, building counts, gifts
      {"slnongsan3", -10, 0},
      {"slvpoto0", std::string("x"), 0},
      {"slvp2", -1, 0},
      {"slnhadan0", -3, 0},
      {"idquatang0", 99, tools},
      {"loaiquatang1", -1, 0},
      {"slquatang2", -50, 0},
      // globals
      {"kinhnghiemmax", 0, 1},
      {"level", -5, 1},
      {"move", 7, 2},
      {"slkho", -1, 0},
      {"quaynhadan00", 0, 1},
  };
}

TEST(SavedLimits, EveryCountIndexAndSizeIsBroughtWithinTheContentAndWrittenBack) {
  const Content& c = shippedContent();
  for (const Case& k : cases(c)) {
    MemoryStore s;
    setScene(s);
    s.setInt("dangsanxuatK", 5);
    s.setInt("soosanxuatK", 100);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) s.setInt(k.key, v);
          if constexpr (std::is_same_v<T, float>) s.setFloat(k.key, v);
          if constexpr (std::is_same_v<T, std::string>) s.setString(k.key, v);
        },
        k.value);
    clampSavedValues(s, c);
    auto now = s.value(k.key);
    ASSERT_TRUE(now && std::holds_alternative<int32_t>(*now)) << k.key;
    EXPECT_EQ(std::get<int32_t>(*now), k.expected) << k.key;
    EXPECT_TRUE(clampSavedValues(s, c).empty()) << k.key << ": a second pass finds nothing more";
  }
}

TEST(SavedLimits, SoundValuesAndKeysOfOtherFamiliesAreLeftAlone) {
  MemoryStore s;
  s.setInt("soosanxuatF", 4);
  s.setInt("dangsanxuatF", 3);
  s.setInt("sanxuatxongF", 1);
  s.setInt("timevpF", -40);  // a timer, not a count
  s.setInt("timexay", 100);  // construction seconds share the prefix of timexay + name
  s.setString("trangthai0", "dangmua");
  s.setInt("slvpoto10", 12);
  s.setInt("usd", -20);  // money may be owed; not a count
  EXPECT_TRUE(clampSavedValues(s, shippedContent()).empty());
}

// A save file with NULL where numbers belong (a hand edit, another program's write).
TEST(SavedLimits, NullValuesInTheFileAreFixed) {
  std::random_device rd;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("farmisle-null-" + std::to_string(rd()) + ".db")).string();
  { SqliteStore::open(path); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO kv VALUES ('level', 1, 3), ('slvatnuoiP', 1, NULL), ('kinhnghiemmax', 1, NULL),"
                         " ('slgiohang', 3, NULL), ('soosanxuatF', 2, NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  {
    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    SaveStore& s = *opened.store;
    clampSavedValues(s, shippedContent());
    EXPECT_EQ(s.getInt("slvatnuoiP"), 1);
    EXPECT_EQ(s.getInt("kinhnghiemmax"), 1);
    EXPECT_EQ(s.getInt("slgiohang"), 4);
    EXPECT_EQ(s.getInt("soosanxuatF"), 2);
    EXPECT_TRUE(s.flush());
  }
  auto again = SqliteStore::open(path);
  EXPECT_EQ(again.store->getInt("slvatnuoiP"), 1) << "written back";
  again.store.reset();
  for (const char* part : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + part);
}

struct BrokenQueue : FactoryFixture {};

// The queue counts a hand or a damaged disk left: the game starts at once, the dialog opens,
// and a product dragged in is queued in a slot the factory has.
TEST_F(BrokenQueue, AFactoryWithAnAbsurdQueuePlaysOnWithTheClampedOne) {
  const std::string mill = "nhathuongmai120";
  const std::pair<int32_t, int32_t> broken[] = {{2, -7}, {100, 5}, {2, kHuge}, {-3, 2}};
  for (auto [slots, queued] : broken) {
    playWithMill(10, 1000, 100);
    store.setInt(keys::soosanxuat(mill), slots);
    store.setInt(keys::dangsanxuat(mill), queued);
    store.setInt(keys::sanxuatxong(mill), 0);
    stock({LoaiKho::nongsan, 0}, 5);
    restart();
    const int32_t s = store.getInt(keys::soosanxuat(mill)), d = store.getInt(keys::dangsanxuat(mill));
    EXPECT_GE(s, 2);
    EXPECT_LE(s, 5);
    EXPECT_GE(d, 0);
    EXPECT_LE(d, s);
    dialog().Open(0, mill);
    frames(1);
    dragRecipe(game->the<const Content>()->nm.data[0].vp[0].tenvp);
    EXPECT_LE(store.getInt(keys::dangsanxuat(mill)), s) << slots << "/" << queued;
    seconds(1);
  }
}

}  // namespace
}  // namespace farmisle::testing
