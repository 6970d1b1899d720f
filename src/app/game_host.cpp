/*
 * Opens the content and the save, then makes and closes games on top of them. `open` does
 * everything that can fail before it builds a host; `boot` and `start` both go through `newGame`,
 * which closes any earlier game first. The host owns the store, content, backends and shapes and
 * lends the game plain pointers to them, so the game must be destroyed before they are. Closing a
 * game also flushes what it saved and keeps a message when that fails.
 */
#include "app/game_host.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/emoji_shapes.h"
#include "app/island_transfer.h"
#include "composition/play_scene.h"
#include "core/keys.h"
#include "core/save_format.h"
#include "platform/ads/simulated_ads_sdk.h"
#include "platform/http/curl_http_client.h"
#include "platform/purchases/simulated_purchase_service.h"
#include "platform/store/save_path.h"
#include "platform/store/sqlite_store.h"
#include "ui/language/translation_table.h"
#include "ui/loading/loading.h"

namespace farmisle {

namespace {

// The network is real; the ad network is simulated, as no mobile advertising SDK runs here.
std::shared_ptr<const AdsBackend> adsBackend(AdsSettings settings) {
  // Holds the settings and two factories, each call of which makes a fresh object for its caller
  // to own.
  return std::make_shared<const AdsBackend>(AdsBackend{std::move(settings),
                                                       [] { return std::make_unique<CurlHttpClient>(); },
                                                       [](Game& g) { return std::make_unique<SimulatedAdsSdk>(g); }});
}

// The store is simulated too; its ledger of unconfirmed purchases lives beside the save, so
// one that completed just before a crash is delivered at the next start.
std::shared_ptr<const PurchaseBackend> purchaseBackend(PurchaseSettings settings,
                                                       const std::shared_ptr<PurchaseLedger>& ledger) {
  // A ledger with an error is only reported; the game still opens with it.
  if (!ledger->error().empty()) std::cerr << "farmisle: " << ledger->error() << "\n";
  // The factory keeps its own share of the ledger, so services made for successive games work on
  // the same record.
  return std::make_shared<const PurchaseBackend>(PurchaseBackend{
      std::move(settings), [ledger](Game& g) { return std::make_unique<SimulatedPurchaseService>(g, ledger); }});
}

}  // namespace

// For backup `b.db` and an empty save path this gives `farmisle --import b.db`; with save path
// `s.db`, ` --save s.db` is added.
std::string restoreCommand(const std::string& backup, const std::string& savePath) {
  return "farmisle --import " + backup + (savePath.empty() ? "" : " --save " + savePath);
}

std::unique_ptr<GameHost> GameHost::open(const AppOptions& options, DeviceClock& clock, Device& device,
                                         std::string& error, int& exitCode) {
  // Stays 2 on every early return of null; it becomes 0 only when the host is ready.
  exitCode = 2;
  std::shared_ptr<const Content> content;
  std::shared_ptr<const AdsBackend> ads;
  PurchaseSettings packs;
  std::shared_ptr<const TranslationTable> translations;
  const std::string& dir = options.contentDir;
  // Content is loaded before the save is opened, so a ContentError here leaves the save untouched.
  try {
    content = std::make_shared<const Content>(loadContent(dir));
    ads = adsBackend(loadAdsSettings(dir));
    packs = loadPurchaseSettings(dir);
    translations = std::make_shared<const TranslationTable>(TranslationTable::load(dir + "/translations.json"));
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
  const std::string path = savePathFor(options.savePath, error);
  if (path.empty()) return nullptr;
  // A save whose keys a newer game wrote is refused before anything is written to it.
  SqliteStore::Options storeOptions;
  storeOptions.formatKey = keys::saveformat;
  storeOptions.newestFormat = saveFormat();
  auto opened = SqliteStore::open(path, storeOptions);
  if (!opened.store) {
    error = opened.message;
    return nullptr;
  }
  // A format step changes keys in place: the save as it was is kept first.
  auto backups = std::make_unique<SaveBackups>(path);
  SaveStore& saved = *opened.store;
  // A save with a format key is copied when its number is below the current one; one without the
  // key is copied if it holds any key, so an empty new save is not. If the current format were 4,
  // a save at 3 would be copied with `format3` in the file name and one at 4 would not.
  if (saved.hasKey(keys::saveformat) ? saved.getInt(keys::saveformat) < saveFormat() : !saved.keys().empty()) {
    std::string why;
    const std::string file = backups->fileFor(SaveBackups::utcDate(std::time(nullptr)),
                                              "format" + std::to_string(saved.getInt(keys::saveformat)));
    // A failed copy is only a warning, and opening goes on.
    if (!backups->makeNow(file, why))
      std::cerr << "farmisle: cannot back up the save before updating it: " << why << "\n";
  }
  GameOptions go;
  go.seed = options.seed.value_or(0);
  go.headless = options.headless;
  go.dev = options.dev;
  // Only the store pointer leaves `opened`; its status and message are still read below.
  auto host = std::make_unique<GameHost>(std::move(opened.store), content, clock, device, go);
  if (opened.status == SqliteStore::OpenStatus::Recovered) {
    host->notice_ = opened.message;
    // A file name set here also stops the daily backups in `newGame`. With no backup found it
    // stays empty, the notice is just the store's message and daily backups go on.
    host->newestBackup_.file = backups->newest();
    if (!host->newestBackup_.file.empty()) {
      host->notice_ += "; backups are kept in " + backups->folder() + ": to go back to the newest, quit and run " +
                       restoreCommand(host->newestBackup_.file, options.savePath);
    }
  }
  host->backups_ = std::move(backups);
  host->ads = ads;
  host->ledger_ = std::make_shared<PurchaseLedger>(path + "-store.json");
  host->purchases = purchaseBackend(std::move(packs), host->ledger_);
  host->translations = translations;
  host->shapes = std::make_shared<EmojiShapes>();
  exitCode = 0;
  return host;
}

GameHost::GameHost(std::unique_ptr<SaveStore> store, std::shared_ptr<const Content> content, DeviceClock& clock,
                   Device& device, GameOptions options)
    : store_(std::move(store)), content_(std::move(content)), clock_(clock), device_(device), options_(options) {}

// Closing here, before the members are destroyed, ends the game while all it points to still
// exists.
GameHost::~GameHost() { close(); }

void GameHost::newGame() {
  close();
  game_ = std::make_unique<Game>(*store_, clock_, device_, options_);
  game_->setInstance<const Content>(content_.get());
  // A host built without `open` may lack these, so each is installed only when present.
  if (ads) game_->setInstance<const AdsBackend>(ads.get());
  if (purchases) game_->setInstance<const PurchaseBackend>(purchases.get());
  if (translations) game_->setInstance<const Texts>(translations.get());
  if (shapes) game_->setInstance<PictureShapes>(shapes.get());
  game_->setInstance<const NewestBackup>(&newestBackup_);
  if (backups_) {
    // Once a day of play: looked at as the game starts and every kBackupCheck seconds.
    auto daily = [this] {
      // A game begun on a damaged save leaves the backups as they are: they are the way back.
      if (!newestBackup_.file.empty() || !store_->hasKey(keys::saveformat)) return;
      backups_->startDaily(std::time(nullptr));
    };
    // Runs once now and then from the game's own scheduler, which goes with the game, so the
    // captured `this` is not used after the host is gone.
    daily();
    game_->scheduler().every(kBackupCheck, daily);
  }
  // Called with every instance installed but no scene loaded yet, as `boot` and `start` load
  // theirs afterwards.
  if (onNewGame) onNewGame(*game_);
}

void GameHost::boot() {
  newGame();
  game_->loadSceneNow("Loading", [](Game& g) { buildLoadingScene(g, buildPlayScene); });
}

void GameHost::start() {
  // Unlike `boot`, goes straight to the play scene without the loading scene.
  newGame();
  game_->loadSceneNow(kPlaySceneName, buildPlayScene);
}

void GameHost::close() {
  // A second call, such as the destructor's after an explicit close, does nothing and keeps the
  // message of the last real close.
  if (!game_) return;
  // The game is closed and destroyed before the flush, so whatever it still writes to the store on
  // its way out is included.
  game_->close();
  game_.reset();
  unsaved_ = store_->flush() ? "" : "cannot save (" + store_->problemDetail() + "): the last changes are lost";
  if (unsaved_.empty() && ledger_ && !ledger_->flush())
    unsaved_ = "cannot save the store's record of purchases (" + ledger_->error() +
               "): a purchase not yet credited may be lost";
}

}  // namespace farmisle
