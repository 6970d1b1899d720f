// What the player is told about the save: writes that cannot reach the disk, told at once
// and again while it lasts, in both languages.
#include "ui/notices/save_status.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "composition/play_scene.h"
#include "platform/store/sqlite_store.h"
#include "support/game_fixture.h"

using namespace farmisle;

namespace {

namespace fs = std::filesystem;

struct SaveStatusTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("farmisle-status-" + std::to_string(::getpid()));
  std::unique_ptr<SqliteStore> store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  std::unique_ptr<Game> game;

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = SqliteStore::open((dir / "save.db").string()).store;
    ASSERT_TRUE(store);
  }
  void TearDown() override {
    if (game) game->close();
    game.reset();
    store.reset();
    fs::remove_all(dir);
  }
  void start(const std::string& lang) {
    device.lang = lang;
    game = std::make_unique<Game>(*store, clock, device, GameOptions{1});
    game->setInstance<const Content>(&farmisle::testing::shippedContent());
    game->setInstance<const Texts>(&farmisle::testing::shippedTranslations());
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    seconds(0.25);
  }
  // Quarter-second frames: nothing here moves with the pointer. Each waits for the store's
  // writer, as a quarter of a second would.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) {
      clock.advance(0.25);
      game->frame(0.25);
      store->waitForWriter();
    }
  }
  std::string message() {
    Node* n = game->scene().findPath("thongbaocanvas/SaveStatus/SaveMessage/text");
    return n && n->shown() && !n->destroyed() ? n->label->text : "";
  }
};

}  // namespace

TEST_F(SaveStatusTest, AFullDiskIsToldAtOnceAndAgainWhileItLasts) {
  for (const char* lang : {"en", "vi"}) {
    start(lang);
    EXPECT_EQ(message(), "");
    store->simulateFailure(SQLITE_FULL);
    for (int k = 0; k < 3000; ++k)
      store->setString(std::string("fill") + lang + std::to_string(k), std::string(60, 'x'));
    seconds(0.5);  // the frame's commit fails, the next frame tells it
    const std::string told = std::string(lang) == "vi" ? "Không thể lưu: ổ đĩa đầy" : "Cannot save: disk full";
    EXPECT_EQ(message(), told) << lang;
    seconds(SaveStatus::kLife + 0.5);
    EXPECT_EQ(message(), "") << "the message stays a few seconds";
    seconds(SaveStatus::kRepeat - SaveStatus::kLife);
    EXPECT_EQ(message(), told) << "told again while it lasts";
    store->simulateFailure(0);
    EXPECT_TRUE(store->flush());
    seconds(SaveStatus::kRepeat + 1);
    EXPECT_EQ(message(), "") << "nothing once the save works again";
    game->close();
  }
}

// A damaged save found at start is told in the game too: where the old one was kept.
TEST_F(SaveStatusTest, ADamagedSaveIsToldWithWhereItWasKept) {
  for (const char* lang : {"en", "vi"}) {
    store.reset();
    const std::string path = (dir / ("save-" + std::string(lang) + ".db")).string();
    std::ofstream(path, std::ios::binary) << std::string(8192, 'x');
    auto opened = SqliteStore::open(path);
    ASSERT_EQ(opened.status, SqliteStore::OpenStatus::Recovered) << opened.message;
    store = std::move(opened.store);
    start(lang);
    const std::string shown = message();
    EXPECT_NE(shown.find(opened.movedTo), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string(lang) == "vi" ? "trò chơi mới" : "new game"), std::string::npos) << shown;
    seconds(SaveStatus::kLife + 0.5);
    EXPECT_EQ(message(), "");
    game->close();
    game.reset();
  }
}
