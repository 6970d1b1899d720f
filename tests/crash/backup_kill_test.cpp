// The game killed (SIGKILL) at random moments while it backs up a large save, over and over:
// the save and the newest complete backup are both whole and hold every key, and a copy a kill
// cut short is never taken for a backup.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/store/save_backups.h"
#include "platform/store/save_copy.h"
#include "platform/store/sqlite_store.h"
#include "support/scratch_dir.h"

namespace farmisle {
namespace {

namespace fs = std::filesystem;

constexpr int kPadKeys = 30000;  // about 7 MB: a copy takes long enough to be cut short

int padKeys(const MemoryStore& s) {
  int n = 0;
  for (int i = 0; i < kPadKeys; ++i) n += s.getString("pad" + std::to_string(i)) == std::string(200, 'x');
  return n;
}

bool partLeft(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".part") return true;
  }
  return false;
}

void removeParts(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (it->path().extension() == ".part") fs::remove(it->path(), ignored);
  }
}

// Waits (up to a minute) until a copy is under way: its .part file is there.
void waitForACopy(const std::string& folder, pid_t game) {
  for (int i = 0; i < 60000 && !partLeft(folder); ++i) {
    if (waitpid(game, nullptr, WNOHANG) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(BackupKill, KilledWhileBackingUpTheSaveAndTheNewestBackupStayWhole) {
  ScratchFolder dir;
  const std::string save = dir.file("save.db");
  {
    auto opened = SqliteStore::open(save);
    ASSERT_TRUE(opened.store) << opened.message;
    // A player past the tour (a run ending inside it would start over).
    opened.store->setInt("level", 5);
    opened.store->setInt("saveformat", 1);
    opened.store->setString("tutorial_start", "false");
    for (int i = 0; i < kPadKeys; ++i) opened.store->setString("pad" + std::to_string(i), std::string(200, 'x'));
    ASSERT_TRUE(opened.store->flush());
  }
  // Plays on while starting a copy every few frames: a copy is nearly always under way.
  std::string script = "start\n";
  for (int i = 0; i < 40000; ++i) script += "set usd " + std::to_string(i) + "\nbackup\nwait 0.05\n";
  std::ofstream(dir.file("play.fis")) << script;

  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> moment(300, 2500);  // milliseconds after launch
  std::uniform_int_distribution<int> intoCopy(0, 60);    // milliseconds after a copy began
  SaveBackups backups(save);
  int cutShort = 0;
  // Eight kills at least, and more until one has cut a copy short. Every other kill comes at a
  // random moment after launch; the others a few milliseconds after a copy began, since on a
  // busy machine the start alone can outlast every random moment.
  int runs = 0;
  for (int run = 0; run < 8 || (cutShort == 0 && run < 40); ++run, ++runs) {
    const bool duringACopy = run % 2 == 1;
    if (duringACopy) removeParts(backups.folder());  // what the last kill left was counted
    pid_t game = fork();
    if (game == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(120);
      execl(FARMISLE_BINARY, FARMISLE_BINARY, "--headless", "--script", dir.file("play.fis").c_str(), "--save",
            save.c_str(), static_cast<char*>(nullptr));
      _exit(122);
    }
    int at = 0;
    if (duringACopy) {
      waitForACopy(backups.folder(), game);
      at = intoCopy(random);
    } else {
      at = moment(random);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(at));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    cutShort += partLeft(backups.folder());

    MemoryStore now;
    std::string error;
    ASSERT_TRUE(readSaveFile(save, now, error)) << "run " << run << " killed at " << at << " ms: " << error;
    EXPECT_EQ(padKeys(now), kPadKeys) << "run " << run;
    const std::string newest = backups.newest();
    if (newest.empty()) continue;  // killed before the first copy was whole
    MemoryStore copy;
    ASSERT_TRUE(readSaveFile(newest, copy, error)) << "run " << run << " killed at " << at << " ms: " << error;
    EXPECT_EQ(padKeys(copy), kPadKeys) << "run " << run << ": " << newest;
  }
  // The harness did kill copies in the middle (else it tested nothing), and the game starts
  // on what they left without taking anything for damaged.
  EXPECT_GT(cutShort, 0) << runs << " kills";
  RecordProperty("cut_short", cutShort);
  auto opened = SqliteStore::open(save);
  ASSERT_TRUE(opened.store) << opened.message;
  EXPECT_EQ(opened.status, SqliteStore::OpenStatus::Opened);
}

}  // namespace
}  // namespace farmisle
