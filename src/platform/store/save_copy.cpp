/*
 * Duplicates a SQLite save while it may be in use, and loads a save into memory after vetting it.
 * Both functions open connections of their own and report failure as false with text in `error`.
 * Copying goes through a temporary file: backup, switch out of WAL, close, sync, rename, and that
 * order is what keeps a half-made file from appearing under the final name. Reading goes from
 * cheap checks to costly ones, then collects the rows in a local store that replaces the caller's
 * only at the end.
 */
#include "platform/store/save_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/store/sqlite_handles.h"
#include "platform/store/sqlite_store.h"

namespace farmisle {

namespace fs = std::filesystem;

namespace {

// A null connection means SQLite could not even allocate the handle, so there is no message to ask
// it for.
std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

DbPtr openDb(const std::string& path, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite can hand back a handle even when opening fails; owning it before the check lets the
  // error text be read from it and still closes it.
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    error = errorText(db.get());
    return nullptr;
  }
  return db;
}

StmtPtr prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
  return StmtPtr(s);
}

// Best effort: a failed open or sync is not reported. A read-only descriptor is enough, which also
// lets this work on a folder.
void syncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void removeWithCompanions(const std::string& path) {
  std::error_code ec;
  // The empty suffix is the file itself. Missing files are no error here, and others are ignored.
  for (const char* part : {"", "-journal", "-wal", "-shm"}) fs::remove(path + part, ec);
}

// Type tags of the kv table's `type` column (as the store writes them).
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

}  // namespace

bool copySave(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    error = "there is no save at " + from;
    return false;
  }
  const std::string part = to + ".part";
  // Leftovers of an interrupted copy must go first: an old journal or log could be applied to the
  // new file of the same name.
  removeWithCompanions(part);
  {
    // The save is opened as a player's copy opens it (it may need to read the log beside it),
    // but only read: the backup's one step is one read transaction.
    DbPtr src = openDb(from, SQLITE_OPEN_READWRITE, error);
    if (!src) return false;
    sqlite3_busy_timeout(src.get(), SqliteStore::kCloseWaitMs);
    DbPtr dst = openDb(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!dst) return false;
    sqlite3_backup* backup = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
    if (!backup) {
      error = errorText(dst.get());
      removeWithCompanions(part);
      return false;
    }
    int rc = SQLITE_OK;
    do {
      // -1 asks for all remaining pages in one step, so success shows as SQLITE_DONE. Busy and
      // locked are not final: the step is tried again after 20 ms.
      rc = sqlite3_backup_step(backup, -1);
      if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // The backup must be finished before either connection closes; `rc` keeps the step's result
    // for the check below.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errstr(rc);
      dst.reset();
      removeWithCompanions(part);
      return false;
    }
    // One self-contained file: the copy leaves WAL mode, so nothing beside it is needed.
    StmtPtr mode = prepare(dst.get(), "PRAGMA journal_mode=DELETE");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) {
      error = errorText(dst.get());
      // The statement goes before its connection, since sqlite3_close refuses while one is open,
      // and the connection goes before its files are deleted.
      mode.reset();
      dst.reset();
      removeWithCompanions(part);
      return false;
    }
  }
  // Both connections are closed by now. The contents must reach the disk before the rename, or a
  // power loss could leave the final name on an incomplete file.
  syncFile(part);
  fs::rename(part, to, ec);
  if (ec) {
    error = "cannot put the copy in place at " + to + ": " + ec.message();
    removeWithCompanions(part);
    return false;
  }
  // Syncing the folder makes the rename itself durable. A bare "save.db" has an empty parent, so
  // "." is synced instead.
  syncFile(fs::path(to).parent_path().empty() ? "." : fs::path(to).parent_path().string());
  return true;
}

bool readSaveFile(const std::string& path, MemoryStore& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = path + " is not a file";
    return false;
  }
  std::string why;
  DbPtr db = openDb(path, SQLITE_OPEN_READONLY, why);
  // Returns false so that callers can report and leave in one statement.
  auto refuse = [&](const std::string& what) {
    error = path + " " + what;
    return false;
  };
  if (!db) return refuse("cannot be read: " + why);
  StmtPtr version = prepare(db.get(), "PRAGMA user_version");
  if (!version || sqlite3_step(version.get()) != SQLITE_ROW) {
    // Opening does not read the header, so a foreign file is first noticed here. The mask reduces
    // an extended code to its primary one: 779 & 0xff is 11, SQLITE_CORRUPT.
    const int code = sqlite3_errcode(db.get()) & 0xff;
    return refuse(code == SQLITE_NOTADB ? "is not a save file" : "is damaged (" + errorText(db.get()) + ")");
  }
  const int format = sqlite3_column_int(version.get(), 0);
  version.reset();
  // Checked before the integrity check, so a newer save is reported as newer.
  if (format > SqliteStore::kSchemaVersion) {
    return refuse("was made by a newer version of Farm Isle (database version " + std::to_string(format) +
                  ", this version reads up to " + std::to_string(SqliteStore::kSchemaVersion) + ")");
  }
  StmtPtr check = prepare(db.get(), "PRAGMA integrity_check(1)");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return refuse("is damaged (" + errorText(db.get()) + ")");
  const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::string(verdict) != "ok") return refuse("is damaged");
  check.reset();
  // A version below 1 and a missing kv table or column both leave `rows` null and get the same
  // answer.
  StmtPtr rows = format < 1 ? nullptr : prepare(db.get(), "SELECT key, type, value FROM kv");
  if (!rows) return refuse("is not a Farm Isle save");

  // Filled separately so that a refusal halfway through leaves `out` as it was.
  MemoryStore read;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* r = rows.get();
    if (sqlite3_column_type(r, 0) != SQLITE_TEXT) return refuse("holds a key that is not text");
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(r, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(r, 0)));
    const int valueType = sqlite3_column_type(r, 2);
    // A tag that is not an integer becomes 0, which matches no case and falls to the default
    // refusal.
    const int tag = sqlite3_column_type(r, 1) == SQLITE_INTEGER ? sqlite3_column_int(r, 1) : 0;
    auto wrong = [&] { return refuse("holds a value of the wrong type under \"" + key + "\""); };
    switch (tag) {
      case kTypeInt: {
        if (valueType != SQLITE_INTEGER) return wrong();
        const sqlite3_int64 v = sqlite3_column_int64(r, 2);
        // SQLite integers have 64 bits: 2147483648 is refused here, where the cast would turn it
        // into -2147483648.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return wrong();
        read.set(key, static_cast<int32_t>(v));
        break;
      }
      case kTypeFloat:
        // SQLite keeps a NaN as NULL.
        if (valueType == SQLITE_NULL) {
          read.set(key, std::nanf(""));
        } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
          read.set(key, static_cast<float>(sqlite3_column_double(r, 2)));
        } else {
          return wrong();
        }
        break;
      case kTypeString:
        if (valueType != SQLITE_TEXT) return wrong();
        // The byte count sets the length, so text containing a zero byte is kept whole.
        read.set(key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(r, 2)),
                                  static_cast<size_t>(sqlite3_column_bytes(r, 2))));
        break;
      default:
        return refuse("holds a value of a type Farm Isle does not write under \"" + key + "\"");
    }
  }
  // The loop also ends on an error; only SQLITE_DONE means that every row was read.
  if (rc != SQLITE_DONE) return refuse("cannot be read: " + errorText(db.get()));
  out = std::move(read);
  return true;
}

}  // namespace farmisle
