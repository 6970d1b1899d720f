// Closing the game with writes that cannot reach the disk is told, and the program then
// exits non-zero.
#include "app/game_host.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/store/sqlite_store.h"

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

// A second copy of the game on the same save is refused with exit code 2.
TEST(GameHostOpen, ASecondCopyOnTheSameSaveIsRefused) {
  fs::path dir = fs::temp_directory_path() / ("farmisle-twice-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    AppOptions options;
    options.savePath = (dir / "save.db").string();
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
