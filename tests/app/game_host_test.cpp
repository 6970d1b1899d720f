// Closing the game with writes that cannot reach the disk is told, and the program then
// exits non-zero; a second copy on one save is refused.
#include "app/game_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/store/save_copy.h"
#include "platform/store/sqlite_store.h"
#include "support/scratch_dir.h"

using namespace farmisle;

namespace {

namespace fs = std::filesystem;

TEST(GameHostClose, UnsavedWritesAreToldWithTheirReason) {
  fs::path dir = fs::temp_directory_path() / ("farmisle-host-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto opened = SqliteStore::open((dir / "save.db").string());
    ASSERT_TRUE(opened.store);
    SqliteStore* disk = opened.store.get();
    FakeDeviceClock clock;
    FixedDevice device;
    auto content = std::make_shared<const Content>(loadContent(FARMISLE_CONTENT_DIR));
    GameHost host(std::move(opened.store), content, clock, device, GameOptions{1});
    host.start();
    host.game().frame(1.0 / 60);
    host.close();
    EXPECT_EQ(host.unsaved(), "");
    host.start();
    host.game().frame(1.0 / 60);
    disk->simulateFailure(SQLITE_FULL);
    for (int k = 0; k < 3000; ++k) disk->setString("fill" + std::to_string(k), std::string(60, 'x'));
    disk->setInt("usd", 4321);
    host.close();
    EXPECT_NE(host.unsaved().find("cannot save"), std::string::npos) << host.unsaved();
    EXPECT_NE(host.unsaved().find("full"), std::string::npos) << host.unsaved();
    disk->simulateFailure(0);
    host.start();
    host.close();
    EXPECT_EQ(host.unsaved(), "");
  }
  fs::remove_all(dir);
}

// The real program on a save whose files may not grow past 64 KB (a full disk, as the system
// tells it): it plays on, and quitting with what it could not write prints the reason on
// standard error and exits with its own status.
TEST(GameHostClose, TheProgramQuittingWithUnsavedWritesSaysWhyAndExitsNonZero) {
  fs::path dir = fs::temp_directory_path() / ("farmisle-full-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string save = (dir / "save.db").string();
  const std::string script = (dir / "play.fis").string();
  const std::string errors = (dir / "stderr.txt").string();
  auto run = [&](bool full) {
    const pid_t child = fork();
    if (child == 0) {
      if (full) {
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      }
      setenv("LC_ALL", "C", 1);
      if (!freopen("/dev/null", "w", stdout) || !freopen(errors.c_str(), "w", stderr)) _exit(120);
      execl(FARMISLE_BINARY, FARMISLE_BINARY, "--headless", "--script", script.c_str(), "--save", save.c_str(),
            static_cast<char*>(nullptr));
      _exit(121);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  };
  std::ofstream(script) << "start\nwait 0.5\n";
  ASSERT_EQ(run(false), 0);
  std::ofstream(script) << "start\nset notes \"" << std::string(200'000, 'x') << "\"\nset usd 4321\nwait 0.5\n";
  EXPECT_EQ(run(true), GameHost::kUnsavedExit);
  std::ifstream in(errors);
  const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(told.find("farmisle: cannot save ("), std::string::npos) << told;
  fs::remove_all(dir);
}

// A second copy of the game on the same save is refused with exit code 2.
TEST(GameHostOpen, ASecondCopyOnTheSameSaveIsRefused) {
  fs::path dir = fs::temp_directory_path() / ("farmisle-twice-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    AppOptions options;
    options.savePath = (dir / "save.db").string();
    options.contentDir = FARMISLE_CONTENT_DIR;
    FakeDeviceClock clock;
    FixedDevice device;
    std::string error;
    int code = -1;
    auto first = GameHost::open(options, clock, device, error, code);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(code, 0);
    auto second = GameHost::open(options, clock, device, error, code);
    EXPECT_FALSE(second);
    EXPECT_EQ(error, "Farm Isle is already running on " + options.savePath);
    EXPECT_EQ(code, 2);
    first.reset();
    EXPECT_TRUE(GameHost::open(options, clock, device, error, code)) << error;
  }
  fs::remove_all(dir);
}

}  // namespace

namespace farmisle {
namespace {

// What the host keeps of a save: a copy before a format step, and after a damaged save was
// moved aside, the way back to the newest backup (told on standard error and in the game),
// the backups left as they were.
TEST(GameHostBackups, AFormatStepIsBackedUpAndADamagedSaveToldTheWayBack) {
  ScratchFolder dir;
  const std::string save = dir.file("save.db");
  {
    auto opened = SqliteStore::open(save);
    ASSERT_TRUE(opened.store);
    opened.store->setInt("level", 3);  // played before the format was recorded
    opened.store->setInt("usd", 4321);
  }
  AppOptions options;
  options.savePath = save;
  options.contentDir = FARMISLE_CONTENT_DIR;
  options.headless = true;
  FakeDeviceClock clock;
  FixedDevice device;
  std::string error;
  int code = -1;
  {
    auto host = GameHost::open(options, clock, device, error, code);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(host->notice(), "");
    const auto kept = host->backups()->list();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find("-format0.db"), std::string::npos) << kept[0];
    MemoryStore copy;
    ASSERT_TRUE(readSaveFile(kept[0], copy, error)) << error;
    EXPECT_EQ(copy.getInt("usd"), 4321);
    EXPECT_FALSE(copy.hasKey("saveformat")) << "the save as it was before the step";
  }
  std::ofstream(save, std::ios::binary | std::ios::trunc) << std::string(8192, 'z');
  for (const char* part : {"-wal", "-shm"}) fs::remove(save + part);

  auto host = GameHost::open(options, clock, device, error, code);
  ASSERT_TRUE(host) << error;
  SaveBackups& backups = *host->backups();
  const std::string newest = backups.newest();
  EXPECT_NE(host->notice().find("backups are kept in " + backups.folder()), std::string::npos) << host->notice();
  EXPECT_NE(host->notice().find(restoreCommand(newest, save)), std::string::npos) << host->notice();
  host->start();
  std::string told;
  for (int i = 0; i < 8 && told.empty(); ++i) {
    host->game().frame(0.25);
    Node* n = host->game().scene().findPath("thongbaocanvas/SaveStatus/SaveMessage/text");
    if (n && n->label) told = n->label->text;
  }
  EXPECT_NE(told.find("farmisle --import " + newest), std::string::npos) << told;
  for (int i = 0; i < 4 * 130; ++i) host->game().frame(0.25);  // past two daily looks
  backups.wait();
  EXPECT_EQ(backups.list(), std::vector<std::string>{newest}) << "the way back is left as it was";
}

}  // namespace
}  // namespace farmisle
