// The driver's front-end commands: a screenshot of the running game, and the sounds heard.
#include "app/front_end_commands.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/script_driver.h"
#include "platform/recording_audio_out.h"
#include "platform/store/memory_store.h"
#include "ui/settings/btn_setting.h"

using namespace farmisle;
namespace fs = std::filesystem;

namespace {

// Members are built from top to bottom: clock, device and content must exist before the host that
// takes them, and host and out before the driver.
struct Commands : ::testing::Test {
  FakeDeviceClock clock{makeLocalTime(2026, 6, 1, 8, 0, 0)};
  FixedDevice device;
  RecordingAudioOut audio;  // outlives the host, whose game plays into it
  std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(FARMISLE_CONTENT_DIR));
  GameHost host{std::make_unique<MemoryStore>(), content, clock, device, GameOptions{3}};
  std::ostringstream out;
  ScriptDriver driver{host, clock, device, out};

  Commands() {
    // The hook is set before any script runs, so the game made by start and the one made by
    // restart both play into the same recorder.
    host.onNewGame = [this](Game& g) { g.setInstance<AudioOut>(&audio); };
    addShotCommand(driver, host);
    addSoundCommands(driver, audio, out);
  }
  int run(const std::string& script, std::string& error) {
    std::istringstream in(script);
    return driver.run(in, error);
  }
};

}  // namespace

TEST_F(Commands, ShotWritesAPictureOfTheFrame) {
  fs::path file = fs::temp_directory_path() / ("farmisle_shot_" + std::to_string(::getpid()) + ".png");
  std::string error;
  // No start has run yet, so the shot fails and the error names the script's first line.
  EXPECT_EQ(run("shot " + file.string() + "\n", error), 1);
  EXPECT_NE(error.find("line 1"), std::string::npos);
  ASSERT_EQ(run("start\nwait 1\nshot " + file.string() + "\n", error), 0) << error;
  // Reading the file back through SDL_image proves it is a decodable picture, not just that a file
  // was written.
  SDL_Surface* img = IMG_Load(file.string().c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->h, 720);
  SDL_FreeSurface(img);
  fs::remove(file);
}

TEST_F(Commands, SoundsPrintWhatWasPlayedSinceTheLastCall) {
  std::string error;
  ASSERT_EQ(run("start\n", error), 0) << error;
  if (!host.game().the<BtnSetting>()) installSettings(host.game());
  // Drops whatever the script printed so far, so the exact comparison below sees only the output
  // of the sounds commands.
  out.str("");
  host.game().the<BtnSetting>()->click();
  host.game().the<BtnSetting>()->thuHoach();
  ASSERT_EQ(run("sounds\nsounds\ndelete huongdan\nset sound 0\nrestart\n", error), 0) << error;
  // Two lines for two sounds commands: the first reports both effects in the order played, and the
  // second finds nothing new and prints nothing.
  EXPECT_EQ(out.str(), "sound effects 0 0.7\nsound effects 7 0.5\n");
  if (!host.game().the<BtnSetting>()) installSettings(host.game());
  host.game().frame(1.0 / 60);
  out.str("");
  host.game().the<BtnSetting>()->click2();
  // With sound stored as 0 before the restart, the effect is still recorded but marked muted,
  // while the music is reported as playing.
  ASSERT_EQ(run("sounds\nmusic\n", error), 0) << error;
  EXPECT_EQ(out.str(), "sound effects 11 0.7 muted\nmusic=playing\n");
}
