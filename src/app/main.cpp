// The farmisle program: the window, the headless automation driver, or the content check.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/content_location.h"
#include "app/copy_command.h"
#include "app/follow_command.h"
#include "app/front_end_commands.h"
#include "app/game_host.h"
#include "app/island_transfer.h"
#include "app/kept_screen.h"
#include "app/monkey_commands.h"
#include "app/script_driver.h"
#include "app/window_app.h"
#include "core/content/content.h"
#include "core/save_format.h"
#include "platform/device.h"
#include "platform/recording_audio_out.h"
#include "platform/store/sqlite_store.h"
#include "rewards/ads_settings.h"
#include "rewards/purchase_settings.h"
#include "ui/language/translation_table.h"

using namespace farmisle;

namespace {

// Plays a script without a window and returns the exit code: 2 for an unreadable script, the
// host's own code when it cannot open, 1 when the kept screen cannot open or differs from the
// whole one, the driver's code when the script fails, and kUnsavedExit when only the saving went
// wrong.
int runHeadless(const AppOptions& options) {
  std::error_code ec;
  // Opening a directory as a stream can succeed and fail only on reading, so it is told apart
  // first.
  if (std::filesystem::is_directory(options.script, ec)) {
    std::cerr << "farmisle: the script " << options.script << " is a directory, not a file\n";
    return 2;
  }
  std::ifstream script(options.script);
  if (!script) {
    std::cerr << "farmisle: cannot read the script " << options.script << "\n";
    return 2;
  }
  // Declared before the host, which keeps references to both and so must be destroyed before them.
  FakeDeviceClock clock;
  FixedDevice device;
  // --lang wins; the environment is read only when it is empty.
  device.lang = options.lang.empty()
                    ? languageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))
                    : options.lang;
  std::string error;
  int code = 0;
  auto host = GameHost::open(options, clock, device, error, code);
  if (!host) {
    std::cerr << "farmisle: " << error << "\n";
    return code;
  }
  if (!host->notice().empty()) std::cerr << "farmisle: " << host->notice() << "\n";
  // No audio device without a window: sounds are recorded for the script to read.
  RecordingAudioOut audio;
  // The hook runs for each new Game, so a script that starts several has all their sounds in one
  // recorder. It must be set before the driver runs, as it acts only on games created later.
  host->onNewGame = [&audio](Game& g) { g.setInstance<AudioOut>(&audio); };
  ScriptDriver driver(*host, clock, device, std::cout);
  // FARMISLE_KEPT_SHOTS=1: shots from a screen kept between frames as the window keeps it
  // (FARMISLE_FULL_REDRAW=1 draws it whole every frame); =check also compares every frame with
  // a whole one.
  std::unique_ptr<KeptScreen> kept;
  // Unset, empty and "0" all leave this off; other values turn it on, and "check" adds the
  // comparison.
  if (const char* k = std::getenv("FARMISLE_KEPT_SHOTS"); k && *k && std::string(k) != "0") {
    const char* full = std::getenv("FARMISLE_FULL_REDRAW");
    // Only exactly "1" in FARMISLE_FULL_REDRAW turns the keeping off.
    kept = std::make_unique<KeptScreen>(!(full && std::string(full) == "1"), std::string(k) == "check");
    if (!kept->open(error)) {
      std::cerr << "farmisle: " << error << "\n";
      return 1;
    }
    driver.afterFrame = [&] {
      // game() dereferences the host's pointer, which is null while no game is running.
      if (host->running()) kept->frame(host->game());
    };
  }
  // kept is null here when kept shots are off. The commands are added before run, which needs them
  // to carry out the script.
  addShotCommand(driver, *host, kept.get());
  addDiskCommand(driver, *host);
  addBackupCommand(driver, *host);
  addSoundCommands(driver, audio, std::cout);
  addFollowCommand(driver, *host, std::cout);
  addCopyCommands(driver, *host, std::cout);
  addMonkeyCommands(driver, *host, std::cout);
  int rc = driver.run(script, error);
  if (rc != 0) std::cerr << options.script << ": " << error << "\n";
  // Looked at only when the script passed, so a script's failure keeps its own message and code.
  if (rc == 0 && kept && !kept->difference().empty()) {
    std::cerr << options.script << ": " << kept->difference() << "\n";
    rc = 1;
  }
  // Closed here rather than by the host's destructor: audio, driver and kept were declared after
  // the host and would be gone by then. The close also fills in unsaved(), read next.
  if (host->running()) host->close();
  // The line is printed in any case, but the code changes only from 0: a screen difference still
  // exits with 1, while a run that otherwise passed exits with 3.
  if (!host->unsaved().empty()) {
    std::cerr << "farmisle: " << host->unsaved() << "\n";
    if (rc == 0) rc = GameHost::kUnsavedExit;
  }
  return rc;
}

// --check-content: the catalogues and the island, then every other file the game reads, so a
// folder that passes is one the game starts on.
int checkEveryFile(const std::string& dir) {
  std::cout << "content: " << dir << "\n";
  // Stops at the first failure with its code, so the files below are tried only once the
  // catalogues pass.
  int rc = checkContent(dir, std::cout, std::cerr);
  if (rc != 0) return rc;
  try {
    // Loading is the whole check, and the result is thrown away. A bad file throws ContentError,
    // which skips the rest, so one run reports one bad file here.
    TranslationTable t = TranslationTable::load(dir + "/translations.json");
    (void)t;
    std::cout << "translations.json: ok\n";
    (void)loadAdsSettings(dir);
    (void)loadPurchaseSettings(dir);
    // Printed after both loads, so neither name appears as ok unless both passed.
    std::cout << "settings.json: ok\nads_config.json: ok\n";
  } catch (const ContentError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

// The first mode that applies wins: help, version, content check, export or import, headless, then
// the window. Help and version come before the search for the content, so they work where none is
// installed.
int main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  if (!parseArgs(argc, argv, options, error)) {
    std::cerr << "farmisle: " << error << "\n" << usageText();
    return 2;
  }
  if (options.help) {
    std::cout << usageText();
    return 0;
  }
  if (options.version) {
    std::cout << "farmisle " << FARMISLE_VERSION << "\nsave format " << saveFormat() << " (database version "
              << SqliteStore::kSchemaVersion << ")\n";
    return 0;
  }
  // argc can be 0, in which case there is no program name to pass on.
  auto contentDir = findContentDir(options.contentDir, programPath(argc > 0 ? argv[0] : nullptr), error);
  if (!contentDir) {
    std::cerr << "farmisle: " << error << "\n";
    return 2;
  }
  // From here on the options hold the folder that was found, which GameHost::open relies on.
  options.contentDir = *contentDir;
  if (options.checkContent) return checkEveryFile(options.contentDir);
  if (!options.exportFile.empty() || !options.importFile.empty()) {
    const std::string save = savePathFor(options.savePath, error);
    if (save.empty()) {
      std::cerr << "farmisle: " << error << "\n";
      return 2;
    }
    // Returns before the content is loaded: only an import needs it, to bring values within its
    // limits.
    if (!options.exportFile.empty()) return exportIsland(save, options.exportFile, std::cout, std::cerr);
    try {
      const Content content = loadContent(options.contentDir);
      return importIsland(options.importFile, save, content, std::cout, std::cerr);
    } catch (const ContentError& e) {
      std::cerr << e.what() << "\n";
      return 2;
    }
  }
  if (options.headless) return runHeadless(options);
  return runWindow(options);
}
