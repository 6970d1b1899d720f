/*
 * Copies a save's island out to a file, and puts a file's island in place of a save. Both prove
 * the file readable by loading it into a MemoryStore: export after writing the copy, import before
 * opening the save, so an unreadable file never touches it. Import then corrects the values in
 * memory, backs up the island being replaced and writes the new one with a single flush.
 */
#include "app/island_transfer.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "composition/saved_limits.h"
#include "core/keys.h"
#include "core/save_format.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_copy.h"
#include "platform/store/save_path.h"
#include "platform/store/sqlite_store.h"

namespace farmisle {

namespace fs = std::filesystem;

namespace {

// Compares what the paths lead to, not their text, so a link to the save counts as the save. False
// when either file is missing, which lets an export to a new file through.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

int refuse(std::ostream& err, const std::string& line) {
  err << "farmisle: " << line << "\n";
  return 2;
}

}  // namespace

std::string savePathFor(const std::string& asked, std::string& error) {
  if (!asked.empty()) return asked;
  auto where = defaultSavePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!where) error = "cannot find a place for the save: set HOME or XDG_DATA_HOME, or pass --save PATH";
  return where.value_or("");
}

int exportIsland(const std::string& savePath, const std::string& file, std::ostream& out, std::ostream& err) {
  // Has to come before the copy: the failure branch below removes file, which here would be the
  // save itself.
  if (sameFile(savePath, file)) return refuse(err, "cannot export the save onto itself (" + file + ")");
  std::string error;
  if (!copySave(savePath, file, error)) return refuse(err, "cannot export " + savePath + ": " + error);
  // What was copied must be an island this version can read again.
  MemoryStore copied;
  if (!readSaveFile(file, copied, error)) {
    // A copy that cannot be read back is not left lying about. The removal's own error is dropped,
    // so the message still tells why the reading failed.
    std::error_code ec;
    fs::remove(file, ec);
    return refuse(err, "cannot export " + savePath + ": " + error);
  }
  out << "Exported the island in " << savePath << " to " << file << "\n";
  return 0;
}

int importIsland(const std::string& file, const std::string& savePath, const Content& content, std::ostream& out,
                 std::ostream& err) {
  MemoryStore island;
  std::string error;
  if (!readSaveFile(file, island, error)) return refuse(err, "cannot import: " + error);
  // Without this an empty file would reach deleteAll below and leave the save with nothing in it.
  if (island.keys().empty()) return refuse(err, "cannot import: " + file + " holds no island");
  if (island.getInt(keys::saveformat) > saveFormat()) {
    return refuse(err, "cannot import: " + file + " was made by a newer version of Farm Isle (save format " +
                           std::to_string(island.getInt(keys::saveformat)) + ", this version reads up to " +
                           std::to_string(saveFormat()) + ")");
  }

  // As a start reads a save: an older key layout brought up to date, then every count, index
  // and size within what the content allows.
  migrateSave(island);
  const std::vector<SavedFix> fixes = clampSavedValues(island, content);
  // Listed after both corrections, so the keys written are those the island holds once it is up to
  // date.
  const std::vector<std::string> keys = island.keys();

  // Opened as the game opens it: a copy playing on it refuses the import as a second copy is.
  auto opened = SqliteStore::open(savePath);
  if (!opened.store) return refuse(err, opened.message);
  // A recovered store is usable: the message is passed on and the import continues.
  if (opened.status == SqliteStore::OpenStatus::Recovered) err << "farmisle: " << opened.message << "\n";
  SqliteStore& store = *opened.store;

  std::string kept;
  // An empty save has nothing to keep, so kept stays "" and the closing message leaves the backup
  // out. Otherwise the backup must succeed before anything is deleted.
  if (!store.keys().empty()) {
    SaveBackups backups(savePath);
    kept = backups.fileFor(SaveBackups::utcDate(std::time(nullptr)), "before-import");
    if (!backups.makeNow(kept, error)) {
      return refuse(err, "cannot import: the island in " + savePath + " could not be kept as a backup (" + error +
                             "), so it was left as it is");
    }
  }
  // One transaction: the save holds the old island or the new one, never a mix.
  store.deleteAll();
  for (const std::string& key : keys) {
    // The key comes from island's own list and island no longer changes, so find has a value to
    // give. Each value is written back with the type it was read as.
    const StoredValue& v = *island.find(key);
    if (const int32_t* i = std::get_if<int32_t>(&v))
      store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&v))
      store.setFloat(key, *f);
    else
      store.setString(key, std::get<std::string>(v));
  }
  // This decides whether the import succeeded; the success message must not be printed before it.
  if (!store.flush()) {
    return refuse(err,
                  "cannot import into " + savePath + " (" + store.problemDetail() + "); the save was left as it was");
  }
  out << "Imported the island in " << file << " into " << savePath;
  if (!kept.empty()) out << "; the island it replaced is kept as " << kept;
  if (!fixes.empty()) {
    out << "; " << fixes.size() << (fixes.size() == 1 ? " value was" : " values were")
        << " brought within the game's limits (";
    // Names at most five: seven fixes give the count 7, five names and then ", ...)".
    for (size_t i = 0; i < fixes.size() && i < 5; ++i) out << (i ? ", " : "") << fixes[i].key << " " << fixes[i].now;
    out << (fixes.size() > 5 ? ", ...)" : ")");
  }
  out << "\n";
  return 0;
}

}  // namespace farmisle
