// The save's backups: a copy made while the store writes holds one whole frame, a day gets one
// daily copy, and only the newest seven are kept (other files in the folder are left alone).
#include "platform/store/save_backups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/save_copy.h"
#include "platform/store/sqlite_store.h"
#include "support/scratch_dir.h"

namespace farmisle {
namespace {

namespace fs = std::filesystem;

TEST(SaveBackups, ACopyMadeWhileTheStoreWritesHoldsOneWholeFrame) {
  ScratchFolder dir;
  const std::string save = dir.file("save.db");
  auto opened = SqliteStore::open(save);
  ASSERT_TRUE(opened.store) << opened.message;
  SqliteStore& store = *opened.store;
  SaveBackups backups(save);
  // Every frame writes its number into 300 keys; a copy may land between any two frames.
  int copies = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    for (int k = 0; k < 300; ++k) store.setInt("k" + std::to_string(k), frame);
    store.setString("pad" + std::to_string(frame % 50), std::string(400, 'x'));
    store.commit();
    if (frame % 60 == 0) {
      backups.wait();
      ASSERT_EQ(backups.lastError(), "");
      const std::string file = backups.fileFor("2027-01-0" + std::to_string(++copies));
      ASSERT_TRUE(backups.start(file));
      EXPECT_FALSE(backups.start(file)) << "a second copy while one runs";
    }
  }
  backups.wait();
  ASSERT_EQ(backups.lastError(), "");
  ASSERT_EQ(copies, 6);
  int32_t latest = 0;
  for (const std::string& file : backups.list()) {
    MemoryStore copy;
    std::string error;
    ASSERT_TRUE(readSaveFile(file, copy, error)) << error;
    // Before the writer's first transaction a copy holds no frame at all: whole too.
    const int32_t frame = copy.getInt("k0");
    for (int k = 1; k < 300; ++k) ASSERT_EQ(copy.getInt("k" + std::to_string(k)), frame) << file << " key " << k;
    EXPECT_FALSE(fs::exists(file + "-wal")) << "a copy is one file";
    latest = std::max(latest, frame);
  }
  EXPECT_GT(latest, 60) << "the copies were made while frames were written";
  EXPECT_EQ(backups.list().size(), 6u);
}

TEST(SaveBackups, OneDailyCopyADayAndTheNewestSevenKept) {
  ScratchFolder dir;
  const std::string save = dir.file("island.db");
  {
    auto opened = SqliteStore::open(save);
    ASSERT_TRUE(opened.store) << opened.message;
    opened.store->setInt("usd", 5);
  }
  SaveBackups backups(save);
  EXPECT_EQ(backups.folder(), dir.file("backups"));
  EXPECT_EQ(backups.fileFor("2027-01-04"), dir.file("backups/island-2027-01-04.db"));
  EXPECT_EQ(backups.fileFor("2027-01-04", "before-import"), dir.file("backups/island-2027-01-04-before-import.db"));

  // Older copies of this save, a copy a crash left half made, and files that are not ours.
  fs::create_directories(backups.folder());
  for (int day = 1; day <= 9; ++day) std::ofstream(backups.fileFor("2026-12-0" + std::to_string(day))) << "old";
  std::ofstream(backups.fileFor("2026-12-10") + ".part") << "half";
  std::ofstream(dir.file("backups/other-2026-12-01.db")) << "another save's";
  std::ofstream(dir.file("backups/notes.txt")) << "the player's";
  std::ofstream(dir.file("backups/island-2026-12-1.db")) << "not a date";

  const std::time_t jan4 = 1799020800;  // 2027-01-04 00:00 UTC
  ASSERT_EQ(SaveBackups::utcDate(jan4), "2027-01-04");
  ASSERT_EQ(SaveBackups::utcDate(jan4 - 1), "2027-01-03");
  EXPECT_TRUE(backups.startDaily(jan4 + 3600));
  backups.wait();
  ASSERT_EQ(backups.lastError(), "");
  EXPECT_FALSE(backups.startDaily(jan4 + 80000)) << "the day has its copy";
  EXPECT_EQ(backups.made(), 1);

  const auto kept = backups.list();
  ASSERT_EQ(kept.size(), SaveBackups::kKept);
  EXPECT_EQ(kept.front(), backups.fileFor("2026-12-04"));
  EXPECT_EQ(kept.back(), backups.fileFor("2027-01-04"));
  EXPECT_EQ(backups.newest(), backups.fileFor("2027-01-04"));
  EXPECT_FALSE(fs::exists(backups.fileFor("2026-12-10") + ".part"));
  for (const char* mine : {"other-2026-12-01.db", "notes.txt", "island-2026-12-1.db"}) {
    EXPECT_TRUE(fs::exists(dir.file(std::string("backups/") + mine))) << mine;
  }
  MemoryStore copy;
  std::string error;
  ASSERT_TRUE(readSaveFile(backups.newest(), copy, error)) << error;
  EXPECT_EQ(copy.getInt("usd"), 5);

  EXPECT_TRUE(backups.startDaily(jan4 + 86400)) << "the next day";
  backups.wait();
  EXPECT_EQ(backups.list().size(), SaveBackups::kKept);
  EXPECT_EQ(backups.list().front(), backups.fileFor("2026-12-05"));
}

TEST(SaveBackups, NoSaveNoCopy) {
  ScratchFolder dir;
  SaveBackups backups(dir.file("missing.db"));
  std::string error;
  EXPECT_FALSE(backups.makeNow(backups.fileFor("2027-01-04"), error));
  EXPECT_NE(error.find("no save"), std::string::npos) << error;
  EXPECT_TRUE(backups.list().empty());
}

}  // namespace
}  // namespace farmisle
