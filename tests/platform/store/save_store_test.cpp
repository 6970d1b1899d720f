// The saved-state store: the contract both stores keep, and what the SQLite store adds
// (opening, damage recovery, version refusal, and surviving a kill in mid-frame).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "support/kill_vfs.h"

namespace farmisle {
namespace {

namespace fs = std::filesystem;
using Status = SqliteStore::OpenStatus;

// ---- Helpers ------------------------------------------------------------------------------

// A scratch folder, removed with everything in it when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "farmisle-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file directly, around the store; returns the first column of the first row.
std::string rawQuery(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string first;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
          auto* text = static_cast<std::string*>(out);
          if (text->empty() && values[0]) *text = values[0];
          return 0;
        },
        &first, nullptr);
  }
  sqlite3_close(db);
  return first;
}

std::unique_ptr<SqliteStore> openOrFail(const std::string& path) {
  SqliteStore::OpenResult opened = SqliteStore::open(path);
  EXPECT_EQ(opened.status, Status::Opened) << opened.message;
  return std::move(opened.store);
}

// ---- The contract, on both stores ---------------------------------------------------------

// make() gives an empty store; reopen() closes it and opens it again where the store lasts
// beyond its object (the memory store just keeps its object).
struct MemoryBackend {
  std::unique_ptr<SaveStore> make() { return std::make_unique<MemoryStore>(); }
  std::unique_ptr<SaveStore> reopen(std::unique_ptr<SaveStore> store) { return store; }
};

struct SqliteBackend {
  ScratchDir dir;
  std::unique_ptr<SaveStore> make() { return openOrFail(dir.file("save.db")); }
  std::unique_ptr<SaveStore> reopen(std::unique_ptr<SaveStore> store) {
    store.reset();
    return make();
  }
};

template <typename Backend>
class SaveStoreContract : public testing::Test {
 protected:
  // Runs check on the store, then again after closing and reopening it.
  template <typename Check>
  void nowAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("before reopen");
      check(*store);
    }
    store = backend.reopen(std::move(store));
    ASSERT_TRUE(store);
    SCOPED_TRACE("after reopen");
    check(*store);
  }

  Backend backend;
  std::unique_ptr<SaveStore> store = backend.make();
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SaveStoreContract, Backends);

TYPED_TEST(SaveStoreContract, MissingKeysReadTheirDefaults) {
  SaveStore& s = *this->store;
  EXPECT_EQ(s.getInt("level"), 0);
  EXPECT_EQ(s.getFloat("xnhadan00"), 0.0f);
  EXPECT_EQ(s.getString("chonodat"), "");
  EXPECT_EQ(s.getString("tutorial_start", "default"), "default");
  EXPECT_FALSE(s.hasKey("level"));
}

TYPED_TEST(SaveStoreContract, ValuesOfEveryTypeRoundTrip) {
  const std::string longText(5000, 'a');
  SaveStore& s = *this->store;
  s.setInt("max", INT32_MAX);
  s.setInt("min", INT32_MIN);
  s.setInt("zero", 0);
  s.setFloat("pos", 12.34567f);
  s.setFloat("neg", -3.5e-7f);
  s.setFloat("nan", std::nanf(""));
  s.setFloat("inf", INFINITY);
  s.setString("vi", "Nhà dân – Đồng cỏ");
  s.setString("empty", "");
  s.setString("nul", std::string("a\0b", 3));
  s.setString("long", longText);
  // Keys are outside input as far as SQL is concerned.
  s.setInt("x'); DROP TABLE kv; --", 7);
  s.setInt("", 8);
  s.setString("ô tô", "xe");
  this->nowAndAfterReopen([&](SaveStore& s) {
    EXPECT_EQ(s.getInt("max"), INT32_MAX);
    EXPECT_EQ(s.getInt("min"), INT32_MIN);
    EXPECT_TRUE(s.hasKey("zero"));
    EXPECT_EQ(s.getFloat("pos"), 12.34567f);
    EXPECT_EQ(s.getFloat("neg"), -3.5e-7f);
    EXPECT_TRUE(std::isnan(s.getFloat("nan")));
    EXPECT_EQ(s.getFloat("inf"), INFINITY);
    EXPECT_EQ(s.getString("vi"), "Nhà dân – Đồng cỏ");
    EXPECT_EQ(s.getString("empty", "default"), "");  // a stored "" is not missing
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.getString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(s.getString("long"), longText);
    EXPECT_EQ(s.getInt("x'); DROP TABLE kv; --"), 7);
    EXPECT_EQ(s.getInt(""), 8);
    EXPECT_EQ(s.getString("ô tô"), "xe");
    EXPECT_EQ(s.value("max"), StoredValue(INT32_MAX));
    EXPECT_EQ(s.value("pos"), StoredValue(12.34567f));
    EXPECT_EQ(s.value("empty"), StoredValue(std::string()));
    EXPECT_EQ(s.value("missing"), std::nullopt);
  });
}

TYPED_TEST(SaveStoreContract, AnotherTypeReplacesTheValueAndWrongTypeReadsDefault) {
  SaveStore& s = *this->store;
  s.setInt("a", 5);
  s.setString("a", "text");  // int -> string
  s.setString("b", "text");
  s.setFloat("b", 2.5f);  // string -> float
  s.setFloat("c", 1.5f);
  s.setInt("c", 9);  // float -> int
  s.setInt("d", 1);
  s.setInt("d", 2);  // same type: last write wins
  this->nowAndAfterReopen([](SaveStore& s) {
    EXPECT_EQ(s.getString("a"), "text");
    EXPECT_EQ(s.getInt("a"), 0);
    EXPECT_EQ(s.getFloat("a"), 0.0f);
    EXPECT_EQ(s.getFloat("b"), 2.5f);
    EXPECT_EQ(s.getString("b", "default"), "default");
    EXPECT_EQ(s.getInt("c"), 9);
    EXPECT_EQ(s.getFloat("c"), 0.0f);
    EXPECT_EQ(s.getInt("d"), 2);
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(s.value("a"), StoredValue(std::string("text")));
    EXPECT_EQ(s.value("c"), StoredValue(9));
  });
}

TYPED_TEST(SaveStoreContract, DeleteKeyRemovesOnlyThatKey) {
  SaveStore& s = *this->store;
  s.setInt("kept", 1);
  s.setInt("gone", 2);
  s.setString("again", "old");
  s.commit();
  s.deleteKey("gone");
  s.deleteKey("never-there");  // ignored
  s.deleteKey("again");
  s.setString("again", "new");  // deleted and written again in one frame
  s.setInt("fresh", 3);
  s.deleteKey("fresh");  // written and deleted in one frame
  this->nowAndAfterReopen([](SaveStore& s) {
    EXPECT_EQ(s.getInt("kept"), 1);
    EXPECT_FALSE(s.hasKey("gone"));
    EXPECT_EQ(s.getInt("gone"), 0);
    EXPECT_FALSE(s.hasKey("never-there"));
    EXPECT_EQ(s.getString("again"), "new");
    EXPECT_FALSE(s.hasKey("fresh"));
  });
}

TYPED_TEST(SaveStoreContract, DeleteAllEmptiesTheStoreAndLaterWritesStay) {
  SaveStore& s = *this->store;
  s.setInt("level", 3);
  s.setString("tutorial_start", "false");
  s.setFloat("xnhadan00", 1.0f);
  s.commit();
  s.setInt("usd", 50);  // pending when the store is emptied
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("level"));
  s.setInt("huongdan", 1);
  this->nowAndAfterReopen([](SaveStore& s) {
    EXPECT_FALSE(s.hasKey("level"));
    EXPECT_FALSE(s.hasKey("tutorial_start"));
    EXPECT_FALSE(s.hasKey("xnhadan00"));
    EXPECT_FALSE(s.hasKey("usd"));
    EXPECT_EQ(s.getInt("huongdan"), 1);
    EXPECT_EQ(s.keys(), std::vector<std::string>{"huongdan"});
  });
}

TYPED_TEST(SaveStoreContract, ChangesOverSeveralCommitsAddUp) {
  SaveStore& s = *this->store;
  s.setInt("a", 1);
  s.setInt("b", 1);
  s.commit();
  s.deleteKey("a");
  s.setInt("b", 2);
  s.setInt("c", 3);
  s.commit();
  s.commit();        // nothing pending
  s.setInt("d", 4);  // left to the close
  this->nowAndAfterReopen([](SaveStore& s) {
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_EQ(s.getInt("b"), 2);
    EXPECT_EQ(s.getInt("c"), 3);
    EXPECT_EQ(s.getInt("d"), 4);
  });
}

// ---- Opening the SQLite store -------------------------------------------------------------

TEST(SqliteStoreOpen, CreatesMissingFoldersAndAVersionedWalFile) {
  ScratchDir dir;
  const std::string path = dir.file("a/b/save.db");
  {
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    store->setInt("level", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(rawQuery(path, "PRAGMA user_version"), "1");
  EXPECT_EQ(rawQuery(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(rawQuery(path, "SELECT type || ':' || value FROM kv WHERE key = 'level'"), "1:1");
}

// Writes a real save of many keys (several pages), closed and checkpointed.
void writeSave(const std::string& path) {
  auto store = openOrFail(path);
  for (int i = 0; i < 2000; ++i) {
    store->setString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
  }
}

struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
};

const DamageCase kDamage[] = {
    {"text file",
     [](const std::string& path) {
       std::string text;
       for (int i = 0; i < 200; ++i) text += "not a database at all\n";
       writeFile(path, text);
       writeFile(path + "-wal", "stale log");
     }},
    {"truncated save",
     [](const std::string& path) {
       writeSave(path);
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"overwritten page",
     [](const std::string& path) {
       writeSave(path);
       std::string bytes = readFile(path);
       for (size_t i = 2 * 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\xA5';
       writeFile(path, bytes);
     }},
    {"another program's database", [](const std::string& path) { rawQuery(path, "CREATE TABLE notes (text TEXT)"); }},
    // SQLite would take these for new, empty databases: a save cut short is no new game.
    {"empty file", [](const std::string& path) { writeFile(path, ""); }},
    {"one byte", [](const std::string& path) { writeFile(path, "S"); }},
};

TEST(SqliteStoreOpen, DamagedFileIsMovedAsideAndAFreshSaveTakesItsPlace) {
  for (const DamageCase& damage : kDamage) {
    SCOPED_TRACE(damage.name);
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    damage.make(path);
    const std::string original = readFile(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = readFile(path + "-wal");

    auto stamp = [] {
      std::time_t now = std::time(nullptr);
      char text[32];
      std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", std::gmtime(&now));
      return std::string(text);
    };
    const std::string before = stamp();
    SqliteStore::OpenResult opened = SqliteStore::open(path);
    const std::string after = stamp();

    ASSERT_EQ(opened.status, Status::Recovered) << opened.message;
    ASSERT_TRUE(opened.store);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(
        opened.movedTo, match,
        std::regex(std::regex_replace(path, std::regex("[.]"), "\\.") + "\\.corrupt-(\\d{8}T\\d{6}Z)")))
        << opened.movedTo;
    EXPECT_GE(match[1].str(), before);
    EXPECT_LE(match[1].str(), after);
    EXPECT_NE(opened.message.find(opened.movedTo), std::string::npos) << opened.message;
    EXPECT_EQ(readFile(opened.movedTo), original);
    if (hadWal) {
      EXPECT_EQ(readFile(opened.movedTo + "-wal"), originalWal);
    }

    EXPECT_EQ(opened.message.find('\n'), std::string::npos) << "one line: " << opened.message;
    EXPECT_LE(opened.message.size(), 2 * path.size() + 300) << opened.message;
    EXPECT_EQ(opened.store->movedAside(), opened.movedTo);  // for the game to show
    EXPECT_FALSE(opened.store->hasKey("key1"));
    opened.store->setInt("level", 2);
    opened.store.reset();
    auto reopened = openOrFail(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("level"), 2);
  }
}

TEST(SqliteStoreOpen, SecondDamagedFileDoesNotReplaceTheFirst) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  writeFile(path, std::string(600, 'x'));
  SqliteStore::OpenResult first = SqliteStore::open(path);
  first.store.reset();
  writeFile(path, std::string(600, 'y'));
  SqliteStore::OpenResult second = SqliteStore::open(path);
  ASSERT_EQ(first.status, Status::Recovered);
  ASSERT_EQ(second.status, Status::Recovered);
  EXPECT_NE(first.movedTo, second.movedTo);
  EXPECT_EQ(readFile(first.movedTo), std::string(600, 'x'));
  EXPECT_EQ(readFile(second.movedTo), std::string(600, 'y'));
}

TEST(SqliteStoreOpen, NewerSaveFormatIsRefusedAndLeftUntouched) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  rawQuery(path,
           "CREATE TABLE kv (key TEXT PRIMARY KEY, type INTEGER, value, extra);"
           "INSERT INTO kv VALUES ('level', 1, 30, 'x'); PRAGMA user_version = 2;");
  const std::string original = readFile(path);
  const auto entries = [&] { return std::distance(fs::directory_iterator(dir.path()), {}); };
  const auto filesBefore = entries();

  SqliteStore::OpenResult opened = SqliteStore::open(path);
  EXPECT_EQ(opened.status, Status::NewerVersion);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.message.find(path), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find("newer"), std::string::npos) << opened.message;
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(entries(), filesBefore);  // no log, no moved copy
}

// The game's own record of its key layout, newer than this game knows: refused the same way,
// with nothing written.
TEST(SqliteStoreOpen, NewerKeyLayoutIsRefusedAndLeftUntouched) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  {
    auto store = openOrFail(path);
    store->setInt("level", 3);
    store->setInt("saveformat", 7);
  }
  const std::string original = readFile(path);
  SqliteStore::Options options;
  options.formatKey = "saveformat";
  options.newestFormat = 6;
  SqliteStore::OpenResult opened = SqliteStore::open(path, options);
  EXPECT_EQ(opened.status, Status::NewerVersion);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.message.find("newer"), std::string::npos) << opened.message;
  EXPECT_EQ(readFile(path), original);
  options.newestFormat = 7;
  EXPECT_EQ(SqliteStore::open(path, options).status, Status::Opened);
}

TEST(SqliteStoreOpen, UnusablePlaceIsAnErrorNamingTheFile) {
  ScratchDir dir;
  writeFile(dir.file("file"), "a regular file");
  fs::create_directory(dir.file("folder"));
  // A regular file in the path stops root as well as anyone else.
  for (const std::string& path :
       {dir.file("file/save.db"), dir.file("file/deeper/save.db"), dir.file("folder"), std::string()}) {
    SCOPED_TRACE(path);
    SqliteStore::OpenResult opened = SqliteStore::open(path);
    EXPECT_EQ(opened.status, Status::CannotOpen);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.message.find("cannot open the save file " + path), std::string::npos) << opened.message;
  }
  EXPECT_EQ(readFile(dir.file("file")), "a regular file");
}

TEST(SqliteStoreCommit, FailedCommitKeepsChangesForTheNextOne) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  auto store = openOrFail(path);
  ASSERT_TRUE(store);
  store->setInt("level", 1);
  store->commit();
  store->waitForWriter();

  // Another connection holds the write lock, so this commit cannot happen.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setInt("level", 2);
  store->deleteKey("level");
  store->setInt("usd", 10);
  store->commit();
  store->waitForWriter();
  EXPECT_FALSE(store->lastError().empty());
  EXPECT_EQ(store->getInt("usd"), 10);  // the game reads on as if nothing happened
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'level'"), "1");

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The pause after a failure.
  std::this_thread::sleep_for(std::chrono::duration<double>(SqliteStore::kFirstPause * 1.2));
  store->commit();
  store->waitForWriter();
  EXPECT_EQ(store->lastError(), "");
  store.reset();
  auto reopened = openOrFail(path);
  ASSERT_TRUE(reopened);
  EXPECT_FALSE(reopened->hasKey("level"));
  EXPECT_EQ(reopened->getInt("usd"), 10);
}

// A full disk: the commit fails with its reason, keeps every write, and the frames after it
// do not try again until a pause has passed, each pause longer than the last; a held write
// lock is the same. Once there is room, closing writes it all.
TEST(SqliteStoreCommit, FailuresAreToldAndRetriedAfterGrowingPauses) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  auto store = openOrFail(path);
  ASSERT_TRUE(store);
  store->setInt("usd", 1);
  store->commit();
  store->waitForWriter();
  EXPECT_EQ(store->problem(), SaveStore::Problem::none);

  store->simulateFailure(SQLITE_FULL);
  for (int k = 0; k < 5000; ++k) store->setString("k" + std::to_string(k), std::string(40, 'x'));
  store->setInt("usd", 4321);
  store->commit();
  store->waitForWriter();
  EXPECT_EQ(store->problem(), SaveStore::Problem::diskFull);
  EXPECT_FALSE(store->problemDetail().empty());
  const long tried = store->commitAttempts();
  for (int frame = 0; frame < 3600; ++frame) store->commit();
  EXPECT_EQ(store->commitAttempts(), tried) << "a frame retried during the pause";
  std::this_thread::sleep_for(std::chrono::duration<double>(SqliteStore::kFirstPause * 1.2));
  store->commit();
  store->waitForWriter();
  EXPECT_EQ(store->commitAttempts(), tried + 1);
  std::this_thread::sleep_for(std::chrono::duration<double>(SqliteStore::kFirstPause * 1.2));
  store->commit();
  EXPECT_EQ(store->commitAttempts(), tried + 1) << "the second pause is longer";
  EXPECT_EQ(store->getInt("usd"), 4321);
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "1");

  store->simulateFailure(0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->problem(), SaveStore::Problem::inUse);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->problem(), SaveStore::Problem::none);
  store.reset();
  auto reopened = openOrFail(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->getInt("usd"), 4321);
  EXPECT_EQ(reopened->getString("k4999"), std::string(40, 'x'));
}

// ---- The writer thread -------------------------------------------------------------------

// The frame's commit hands its writes over and goes on: while the writer is busy, the file
// keeps the last written frame and later frames' writes wait, to go together in one
// transaction once it is free; the game reads its own writes all along.
TEST(SqliteStoreWriter, TheFrameHandsItsWritesOverAndFramesWaitingGoTogether) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  auto store = openOrFail(path);
  ASSERT_TRUE(store);
  store->setInt("usd", 1);
  store->setInt("gold", 7);
  store->commit();
  store->waitForWriter();
  ASSERT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "1");

  store->holdWriter(true);  // as a slow transaction
  const long tried = store->commitAttempts();
  store->setInt("usd", 2);
  store->commit();
  EXPECT_EQ(store->commitAttempts(), tried + 1);
  store->setInt("usd", 3);
  store->deleteKey("gold");
  store->commit();
  store->setString("name", "Mai");
  store->setInt("usd", 4);
  store->commit();
  EXPECT_EQ(store->commitAttempts(), tried + 1) << "a second transaction while the first runs";
  EXPECT_EQ(store->getInt("usd"), 4);
  EXPECT_FALSE(store->hasKey("gold"));
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "1");

  store->holdWriter(false);
  store->waitForWriter();
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "2");
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'gold'"), "7");
  EXPECT_EQ(store->framesWritten(), 2);
  store->commit();  // the two frames that waited, in one transaction
  store->waitForWriter();
  EXPECT_EQ(store->commitAttempts(), tried + 2);
  EXPECT_EQ(store->framesWritten(), 5);
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "4");
  EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM kv WHERE key = 'gold'"), "0");
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'name'"), "Mai");
}

// A transaction that fails on the writer thread is learned by the next frame, and its writes
// are pending again, except those written since it was handed over: a later value, a later
// delete, or emptying the store. An emptying that failed is tried again too.
TEST(SqliteStoreWriter, AFailedTransactionsWritesComeBackUnlessWrittenSince) {
  struct Case {
    const char* name;
    bool clearInFailed;    // the failed transaction empties the store first
    bool clearSince;       // the store is emptied after it was handed over
    const char* expected;  // the file's rows after the retry, "key=value;..."
  };
  const Case cases[] = {
      {"values written since win", false, false, "a=1;b=2;old=0;"},
      {"an emptying since drops them", false, true, "c=3;"},
      {"an emptying that failed is tried again", true, false, "a=1;b=2;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    auto store = openOrFail(path);
    ASSERT_TRUE(store);
    store->setInt("old", 0);
    store->setInt("gone", 0);
    store->commit();
    store->waitForWriter();

    store->simulateFailure(SQLITE_FULL);
    store->holdWriter(true);
    if (c.clearInFailed) store->deleteAll();
    store->setInt("a", 1);
    store->setInt("b", 1);
    store->setInt("d", 1);
    store->deleteKey("gone");
    store->commit();  // handed over, to fail
    store->simulateFailure(0);
    store->setInt("b", 2);
    store->deleteKey("d");
    if (c.clearSince) {
      store->deleteAll();
      store->setInt("c", 3);
    }
    store->holdWriter(false);
    store->waitForWriter();
    EXPECT_EQ(store->problem(), SaveStore::Problem::diskFull);
    EXPECT_FALSE(store->lastError().empty());
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->lastError(), "");
    store.reset();
    std::string rows;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db, "SELECT key, value FROM kv ORDER BY key",
        [](void* out, int, char** v, char**) {
          *static_cast<std::string*>(out) += std::string(v[0]) + "=" + v[1] + ";";
          return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows, c.expected);
  }
}

// ---- Checkpoints off the frame -------------------------------------------------------------

std::uintmax_t sizeOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// Writes about `pages` pages of log in one commit.
void commitPages(SqliteStore& store, int pages, int round) {
  for (int k = 0; k < pages / 4; ++k) {
    store.setString("blob" + std::to_string(k), std::string(4 * 4000, static_cast<char>('a' + round)));
  }
  store.commit();
  store.waitForWriter();
}

// The frame's commit only appends to the log, however long it grows; the store's thread
// copies it into the file. Once the log is very long, a frame leaves its writes pending while
// a checkpoint runs (it never waits for it), and the commit after the checkpoint starts the
// log again from its beginning. Closing copies the rest and empties the log.
TEST(SqliteStoreCheckpoints, TheFrameNeverCopiesTheLogTheStoresThreadDoesAndClosingEmptiesIt) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  const std::string log = path + "-wal";
  auto store = openOrFail(path);
  ASSERT_TRUE(store);
  store->holdCheckpoints(true);  // as a slow checkpoint: asked for, under way, copying nothing yet
  // Past the checkpoint's length, short of the long log's.
  commitPages(*store, (SqliteStore::kCheckpointPages + SqliteStore::kLongLogPages) / 2, 0);
  ASSERT_EQ(store->lastError(), "");
  constexpr std::uintmax_t kLogged = SqliteStore::kCheckpointPages * 4000u;  // what those pages hold at least
  EXPECT_LT(sizeOf(path), 100'000u) << "the commit copied the log into the file";
  EXPECT_GT(sizeOf(log), kLogged);

  // A log of this length does not hold the frames back.
  long tried = store->commitAttempts();
  store->setInt("usd", 1);
  store->commit();
  store->waitForWriter();
  EXPECT_EQ(store->commitAttempts(), tried + 1);

  commitPages(*store, SqliteStore::kLongLogPages, 1);
  ASSERT_EQ(store->lastError(), "");
  EXPECT_LT(sizeOf(path), 100'000u);
  tried = store->commitAttempts();
  store->setInt("usd", 2);
  store->commit();  // the log is long and a checkpoint under way: the frame leaves it to the next
  EXPECT_EQ(store->commitAttempts(), tried);
  EXPECT_EQ(store->getInt("usd"), 2);
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "1");

  store->holdCheckpoints(false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((store->checkpoints() < 1 || store->checkpointRunning()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(store->checkpoints(), 1);
  EXPECT_GT(sizeOf(path), kLogged) << "the thread copied the log into the file";
  const std::uintmax_t logBefore = sizeOf(log);
  store->commit();
  store->waitForWriter();
  EXPECT_EQ(store->commitAttempts(), tried + 1);
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "2");
  EXPECT_LT(sizeOf(log), logBefore) << "the log did not start again from its beginning";
  EXPECT_LE(sizeOf(log), static_cast<std::uintmax_t>(SqliteStore::kLogLimitBytes)) << "its file is cut back";

  store.reset();
  EXPECT_EQ(sizeOf(log), 0u) << "closing leaves the log";
  EXPECT_EQ(rawQuery(path, "SELECT value FROM kv WHERE key = 'usd'"), "2");
  EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM kv WHERE value = '" + std::string(16000, 'b') + "'"),
            std::to_string(SqliteStore::kLongLogPages / 4));
}

// ---- One game per save ---------------------------------------------------------------------

// A second store on the same save is refused while the first lives, and opens once it is gone
// (the lock goes with its process, however it ends).
TEST(SqliteStoreOpen, ASecondCopyIsRefusedWhileTheFirstHoldsTheSave) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  auto first = openOrFail(path);
  ASSERT_TRUE(first);
  first->setInt("usd", 5);
  first->commit();
  SqliteStore::OpenResult second = SqliteStore::open(path);
  EXPECT_EQ(second.status, Status::InUse);
  EXPECT_FALSE(second.store);
  EXPECT_EQ(second.message, "Farm Isle is already running on " + path);

  // Another process holding it: refused too; killed, it lets go.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  first.reset();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = SqliteStore::open(path);
    char c = held.store ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(SqliteStore::open(path).status, Status::InUse);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  auto after = openOrFail(path);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->getInt("usd"), 5);
}

// Every path to one save finds it taken: a symbolic link (to the file or to its folder) and a
// hard link.
TEST(SqliteStoreOpen, EveryPathToOneSaveIsRefusedWhileItIsHeld) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  auto first = openOrFail(path);
  ASSERT_TRUE(first);
  fs::create_symlink(path, dir.file("link.db"));
  fs::create_directory_symlink(dir.path(), dir.file("folder"));
  fs::create_hard_link(path, dir.file("hard.db"));
  for (const std::string& other : {dir.file("link.db"), dir.file("folder/save.db"), dir.file("hard.db")}) {
    SqliteStore::OpenResult second = SqliteStore::open(other);
    EXPECT_EQ(second.status, Status::InUse) << other << ": " << second.message;
  }
  first.reset();
  EXPECT_EQ(SqliteStore::open(dir.file("hard.db")).status, Status::Opened) << "free once the first lets go";
}

// The log is copied into the file and started again every few hundred kilobytes, and its file
// cut back, so a save plays on a nearly full disk: thousands of small frames never grow it past
// a megabyte (the pages that wait while a copy runs).
TEST(SqliteStoreCheckpoints, TheLogStaysSmallOverThousandsOfFrames) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  auto store = openOrFail(path);
  ASSERT_TRUE(store);
  uintmax_t largest = 0;
  const std::string filler(300, 'x');
  for (int frame = 0; frame < 3000; ++frame) {
    for (int k = 0; k < 8; ++k) store->setString("k" + std::to_string((frame * 8 + k) % 400), filler);
    store->commit();
    store->waitForWriter();
    std::error_code ec;
    largest = std::max(largest, fs::file_size(path + "-wal", ec));
  }
  EXPECT_GT(store->checkpoints(), 0);
  EXPECT_LT(largest, uintmax_t{1200} * 1024);
}

// ---- Killed during the very first start --------------------------------------------------

// The first start, killed at each write, sync and delete in turn (the file layer ends the
// process there, as a kill would): every later start opens a usable save. Also a save made
// the way earlier versions made it (created, then switched to WAL in place), killed the same
// way, which could leave a hot journal that a read-only look could not roll back.
TEST(SqliteStoreCrash, AFirstStartKilledAtAnyWriteOrSyncLeavesAUsableSave) {
  enum class Maker { store, earlier };
  for (Maker maker : {Maker::store, Maker::earlier}) {
    long points = 0;
    for (long killAt = 1; killAt < 400; ++killAt) {
      ScratchDir dir;
      const std::string path = dir.file("save.db");
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        KillVfs::install(killAt);
        if (maker == Maker::store) {
          auto opened = SqliteStore::open(path);
          if (!opened.store) _exit(2);
          opened.store->setInt("usd", 2000);
          opened.store->commit();
          opened.store->waitForWriter();
          _exit(0);
        }
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                     " WITHOUT ROWID; PRAGMA user_version=1; PRAGMA journal_mode=WAL;",
                     nullptr, nullptr, nullptr);
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      const int code = WEXITSTATUS(status);
      ASSERT_TRUE(code == 0 || code == KillVfs::kKilled) << code << " at " << killAt;
      SqliteStore::OpenResult reopened = SqliteStore::open(path);
      ASSERT_TRUE(reopened.store) << "killed at call " << killAt << ": " << reopened.message;
      EXPECT_NE(reopened.status, Status::CannotOpen);
      reopened.store->setInt("level", 1);
      EXPECT_TRUE(reopened.store->flush()) << "killed at call " << killAt;
      if (maker == Maker::store && code == 0) {
        EXPECT_EQ(reopened.store->getInt("usd"), 2000);
      }
      reopened.store.reset();
      EXPECT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok") << killAt;
      if (code == 0) {
        points = killAt - 1;
        break;
      }
    }
    EXPECT_GT(points, 3) << "the first start makes writes and syncs to kill at";
  }
}

// ---- Killed in mid-frame ------------------------------------------------------------------

constexpr int kBatch = 40;

// The child: frames of writes until it is killed, as fast as it can, so the writer thread
// often still works on an earlier frame and later frames go together in one transaction.
// Every frame writes the same batch of keys with the frame number, flips between "odd" and
// "even", adds "seen" + frame, every eighth frame starts by emptying the store, and after its
// commit reports through fd the frame, the last frame known to be in the file, and the
// checkpoints so far. Big frames also write a batch of 8 KB texts and wait for the writer, one
// transaction a frame, so the log fills and is copied into the file every dozen frames or so,
// by the store's thread, while the frames go on.
std::string blob(int32_t frame) { return std::string(8000, static_cast<char>('a' + frame % 26)); }

[[noreturn]] void writeFrames(const std::string& path, int fd, bool big) {
  SqliteStore::OpenResult opened = SqliteStore::open(path);
  if (opened.status != Status::Opened) _exit(3);
  SqliteStore& s = *opened.store;
  int32_t frame = s.getInt("frame");
  const int32_t opening = frame;
  int32_t cleared = s.getInt("cleared");
  for (;;) {
    ++frame;
    if (frame % 8 == 0) {
      s.deleteAll();
      cleared = frame;
    }
    for (int i = 0; i < kBatch; ++i) s.setInt("k" + std::to_string(i), frame);
    if (big) {
      for (int i = 0; i < kBatch; ++i) s.setString("b" + std::to_string(i), blob(frame));
    }
    s.setFloat("half", static_cast<float>(frame) * 0.5f);
    s.setString("name", "frame" + std::to_string(frame));
    s.deleteKey(frame % 2 ? "even" : "odd");
    s.setInt(frame % 2 ? "odd" : "even", frame);
    s.setInt("seen" + std::to_string(frame), 1);
    s.setInt("cleared", cleared);
    s.setInt("frame", frame);
    s.commit();
    if (big) s.waitForWriter();
    if (!s.lastError().empty()) _exit(4);
    const int32_t report[3] = {frame, opening + static_cast<int32_t>(s.framesWritten()),
                               static_cast<int32_t>(s.checkpoints())};
    if (write(fd, report, sizeof report) != sizeof report) _exit(5);
  }
}

// The file must hold exactly the state after one whole frame: at least the last one reported
// as written, at most the one after the last reported.
void expectOneWholeFrame(const std::string& path, int32_t lastReported, int32_t lastWritten, bool big) {
  // Killed before the save was made. (A look with rawQuery would make an empty file, which
  // is no save.)
  if (!fs::exists(path)) return;
  ASSERT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
  auto store = openOrFail(path);
  ASSERT_TRUE(store);
  const int32_t frame = store->getInt("frame");
  ASSERT_GE(frame, lastWritten);
  ASSERT_LE(frame, lastReported + 1);  // handed to the writer, killed before it could report
  if (frame == 0) return;              // killed before the first commit
  const std::string rows = rawQuery(path, "SELECT count(*) FROM kv");

  for (int i = 0; i < kBatch; ++i) ASSERT_EQ(store->getInt("k" + std::to_string(i)), frame) << i;
  if (big) {
    for (int i = 0; i < kBatch; ++i) ASSERT_EQ(store->getString("b" + std::to_string(i)), blob(frame)) << i;
  }
  EXPECT_EQ(store->getFloat("half"), static_cast<float>(frame) * 0.5f);
  EXPECT_EQ(store->getString("name"), "frame" + std::to_string(frame));
  EXPECT_EQ(store->getInt(frame % 2 ? "odd" : "even"), frame);
  EXPECT_FALSE(store->hasKey(frame % 2 ? "even" : "odd"));
  const int32_t cleared = store->getInt("cleared");
  EXPECT_EQ(cleared, frame / 8 * 8);
  const int32_t firstSeen = cleared == 0 ? 1 : cleared;
  for (int32_t f = firstSeen; f <= frame; ++f) EXPECT_TRUE(store->hasKey("seen" + std::to_string(f)));
  // The batch (twice when big), half, name, odd or even, cleared, frame, and the seen keys:
  // nothing else.
  EXPECT_EQ(rows, std::to_string(kBatch * (big ? 2 : 1) + 5 + (frame - firstSeen + 1)));
}

// Kills at random moments, up to `most` microseconds after the start or a first commit.
void killAtRandomMoments(bool big, unsigned most) {
  ScratchDir dir;
  const std::string path = dir.file("save.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int32_t lastReported = 0;
  int32_t lastWritten = 0;
  int32_t checkpoints = 0;  // the most a child reported

  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeFrames(path, fds[1], big);
    }
    close(fds[1]);
    // Every other round the wait starts at the fork, so some kills land while the child
    // opens the file; the others wait for a first commit, so the test moves on even on a
    // slow machine.
    int32_t report[3] = {};  // frame, frame written, checkpoints
    if (round % 2 && read(fds[0], report, sizeof report) == sizeof report) {
      lastReported = report[0];
      lastWritten = report[1];
    }
    // With big frames every third round waits for the child's first checkpoint (one comes
    // about every dozen frames), so some kills come while the log is being copied however
    // slow the machine is.
    if (big && round % 3 == 2) {
      for (int frames = 0; frames < 1000 && read(fds[0], report, sizeof report) == sizeof report; ++frames) {
        lastReported = report[0];
        lastWritten = report[1];
        checkpoints = std::max(checkpoints, report[2]);
        if (report[2] > 0) break;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % most));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, exit " << WEXITSTATUS(status);
    while (read(fds[0], report, sizeof report) == sizeof report) {
      lastReported = report[0];
      lastWritten = report[1];
      checkpoints = std::max(checkpoints, report[2]);
    }
    close(fds[0]);
    expectOneWholeFrame(path, lastReported, lastWritten, big);
    if (::testing::Test::HasFatalFailure()) return;
    // The next child goes on from what the file holds.
    if (fs::exists(path))
      lastReported = lastWritten = std::atoi(rawQuery(path, "SELECT value FROM kv WHERE key = 'frame'").c_str());
  }
  EXPECT_GT(lastReported, 0) << "the child never committed a frame";
  if (big) {
    EXPECT_GT(checkpoints, 0) << "no kill came after a checkpoint";
  }
}

TEST(SqliteStoreCrash, KilledAtRandomMomentsKeepsOneWholeCommittedFrame) { killAtRandomMoments(false, 40'000); }

TEST(SqliteStoreCrash, KilledWhileTheLogIsCopiedKeepsOneWholeCommittedFrame) { killAtRandomMoments(true, 300'000); }

}  // namespace
}  // namespace farmisle
