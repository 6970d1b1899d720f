// Opens what a run of the game needs (the save store, the content), and creates, starts and
// closes the Game on them. The window front end and the automation driver both use it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "core/content/content.h"
#include "platform/device.h"
#include "platform/device_clock.h"
#include "platform/game.h"
#include "platform/store/newest_backup.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"
#include "rewards/ads_backend.h"
#include "rewards/purchase_backend.h"

namespace farmisle {

class TranslationTable;
class PictureShapes;
class PurchaseLedger;

// The command that puts a backup back in place of the save ("" savePath: the default save).
std::string restoreCommand(const std::string& backup, const std::string& savePath);

class GameHost {
 public:
  // Opens the store and loads the content (from options.contentDir, which the caller has
  // found: see content_location.h). On failure returns null with the message for
  // standard error and the exit code (2).
  static std::unique_ptr<GameHost> open(const AppOptions& options, DeviceClock& clock, Device& device,
                                        std::string& error, int& exitCode);
  // For tests: a host on a given store and content.
  GameHost(std::unique_ptr<SaveStore> store, std::shared_ptr<const Content> content, DeviceClock& clock, Device& device,
           GameOptions options);
  ~GameHost();

  // Runs on every new Game before its first scene (services such as audio register here).
  std::function<void(Game&)> onNewGame;
  // What each new game's advertising service runs on (set by open); none: no advertising.
  std::shared_ptr<const AdsBackend> ads;
  // What each new game's currency packs are sold through (set by open); none: no packs.
  std::shared_ptr<const PurchaseBackend> purchases;
  // The label translations every new game uses (set by open).
  std::shared_ptr<const TranslationTable> translations;
  // The pictures' outlines the map's hit test reads (set by open).
  std::shared_ptr<PictureShapes> shapes;

  // Creates a new Game showing the loading scene, which hands over to the play scene.
  void boot();
  // Creates a new Game straight in the play scene (as after the loading screen).
  void start();
  // Closes the game as a player would: every object gone, the store flushed.
  void close();

  bool running() const { return game_ != nullptr; }
  Game& game() { return *game_; }
  SaveStore& store() { return *store_; }
  const Content& content() const { return *content_; }
  // A line about the save for standard error (the corrupt file moved aside), or "".
  const std::string& notice() const { return notice_; }
  // After a close that could not write everything to the disk: the line for standard error
  // (the program then exits non-zero); "" when the last close saved everything.
  const std::string& unsaved() const { return unsaved_; }
  static constexpr int kUnsavedExit = 3;
  // The save's automatic backups (none for a store that is not a file).
  SaveBackups* backups() { return backups_.get(); }
  // How often a running game looks whether the day's backup is made (seconds of play).
  static constexpr double kBackupCheck = 60;

 private:
  void newGame();
  std::unique_ptr<SaveStore> store_;
  std::shared_ptr<const Content> content_;
  DeviceClock& clock_;
  Device& device_;
  GameOptions options_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<SaveBackups> backups_;
  NewestBackup newestBackup_;
  std::string notice_;
  std::string unsaved_;
  std::shared_ptr<PurchaseLedger> ledger_;  // the simulated store's, beside the save
};

}  // namespace farmisle
