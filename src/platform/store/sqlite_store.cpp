// SQLite-backed SaveStore: opening with damage recovery, the frame commit, and loading.
#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/sqlite_handles.h"

namespace farmisle {

namespace fs = std::filesystem;

namespace {

// Type tags of the kv table's `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Rows of one multi-row upsert statement (3 parameters each, far below SQLite's limit).
constexpr size_t kRowsPerUpsert = 64;

// A write that fails for want of room is "disk full", whichever of SQLite's codes it came with
// (a log or its index growing reports an I/O error).
bool outOfRoom(sqlite3* db) {
  if (!db) return false;
  const int rc = sqlite3_extended_errcode(db) & 0xff;
  return rc == SQLITE_FULL || (rc == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC);
}

std::string errorText(sqlite3* db) {
  if (outOfRoom(db)) return "disk full";
  return db ? sqlite3_errmsg(db) : "out of memory";
}

bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

StmtPtr prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  return StmtPtr(stmt);
}

// Runs statements that return nothing the caller needs.
bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message && !outOfRoom(db) ? message : errorText(db);
  sqlite3_free(message);
  return false;
}

// Runs a prepared statement once and makes it ready for the next binding.
bool run(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
  bool done = sqlite3_step(stmt) == SQLITE_DONE;
  if (!done) error = errorText(db);
  sqlite3_reset(stmt);
  return done;
}

// Keys and values are bound without a copy: they outlive the statement's run. A row is
// (key, type, value) from parameter `first` on.
bool bindKey(sqlite3_stmt* stmt, int first, std::string_view key) {
  return sqlite3_bind_text(stmt, first, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

bool bindValue(sqlite3_stmt* stmt, int type, const StoredValue& value) {
  const int data = type + 1;
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    return sqlite3_bind_int(stmt, type, kTypeInt) == SQLITE_OK && sqlite3_bind_int(stmt, data, *i) == SQLITE_OK;
  }
  if (const float* f = std::get_if<float>(&value)) {
    return sqlite3_bind_int(stmt, type, kTypeFloat) == SQLITE_OK &&
           sqlite3_bind_double(stmt, data, static_cast<double>(*f)) == SQLITE_OK;
  }
  const std::string& s = std::get<std::string>(value);
  return sqlite3_bind_int(stmt, type, kTypeString) == SQLITE_OK &&
         sqlite3_bind_text(stmt, data, s.data(), static_cast<int>(s.size()), SQLITE_STATIC) == SQLITE_OK;
}

// The upsert of `rows` rows: "INSERT ... VALUES (?, ?, ?), (?, ?, ?), ... ON CONFLICT ...".
std::string upsertSql(size_t rows) {
  std::string sql = "INSERT INTO kv (key, type, value) VALUES ";
  for (size_t i = 0; i < rows; ++i) sql += i ? ", (?, ?, ?)" : "(?, ?, ?)";
  return sql + " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
}

// A pending upsert.
struct Row {
  std::string_view key;  // into the batch's keys, which outlive the transaction
  const StoredValue* value;
  uint64_t head[2];  // see sortByKey
};

// Eight bytes of key from `from` on, zero-padded, as a big-endian number.
uint64_t bigEndian(std::string_view key, size_t from) {
  uint64_t x = 0;
  for (size_t i = from; i < from + 8; ++i) x = x << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return x;
}

// Sorts rows into SQLite's key order (bytes, then length). How: keys written together often
// share a long prefix ("timevatnuoi0nhadan..."), so each row first gets the 16 bytes after
// the prefix all rows share as two integers; most comparisons end there without touching
// the key, and only equal heads fall back to comparing the keys. Zero padding keeps the
// heads in key order, so the result is the same as sorting by key alone. The order only
// makes the commit fast; what is written does not depend on it.
void sortByKey(std::vector<Row>& rows) {
  if (rows.empty()) return;
  std::string_view first = rows.front().key;
  size_t common = first.size();
  for (const Row& row : rows) {
    size_t n = 0;
    while (n < common && n < row.key.size() && row.key[n] == first[n]) ++n;
    common = n;
  }
  for (Row& row : rows) {
    row.head[0] = bigEndian(row.key, common);
    row.head[1] = bigEndian(row.key, common + 8);
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    return a.key < b.key;
  });
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// What a look at an existing file found, before anything is written to it.
struct Inspection {
  enum Verdict { Sound, Damaged, Newer, NewerKeys, Unreadable } verdict = Sound;
  std::string detail;
  int version = 0;
};

// One line of at most 200 letters: integrity_check can report many lines.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  constexpr size_t kMost = 200;
  if (text.size() > kMost) {
    size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole letters
    text = text.substr(0, cut) + "...";
  }
  return text;
}

// Reads the file through a read-only connection, so a file that is refused (newer or
// damaged) is never changed: not even its journal mode. A file too short to hold a database's
// header (an empty one, a write cut short before the first page) is no save: SQLite would take
// it as a new, empty database. A hot rollback journal beside it
// (a kill in the middle of a write) needs a connection that may write, to roll it back to
// the last whole state; a read-only one could not, and every start would fail on it.
Inspection inspect(const std::string& path, const SqliteStore::Options& options) {
  Inspection result;
  constexpr uintmax_t kSmallestDatabase = 512;  // SQLite's smallest page
  std::error_code sizeError;
  const uintmax_t size = fs::file_size(path, sizeError);
  if (!sizeError && size < kSmallestDatabase && !exists(path + "-wal")) {
    result.verdict = Inspection::Damaged;
    result.detail = size == 0 ? "it is empty" : "it is too short to be a save (" + std::to_string(size) + " bytes)";
    return result;
  }
  sqlite3* raw = nullptr;
  const int mode = exists(path + "-journal") ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(path.c_str(), &raw, mode, nullptr);
  DbPtr db(raw);
  auto fail = [&](int code) {
    result.verdict = isDamage(code) ? Inspection::Damaged : Inspection::Unreadable;
    result.detail = oneLine(errorText(db.get()));
    return result;
  };
  if (rc != SQLITE_OK) return fail(rc);

  StmtPtr version = prepare(db.get(), "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(version.get());
  if (rc != SQLITE_ROW) return fail(rc);
  result.version = sqlite3_column_int(version.get(), 0);
  version.reset();
  if (result.version > SqliteStore::kSchemaVersion) {
    result.verdict = Inspection::Newer;
    return result;
  }

  StmtPtr check = prepare(db.get(), "PRAGMA integrity_check", rc);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(rc);
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict != "ok") {
    result.verdict = Inspection::Damaged;
    result.detail = oneLine(verdict);
    return result;
  }
  check.reset();

  // Version 0 is a new, empty file; any other must hold our table.
  bool ours = false;
  if (result.version == 0) {
    StmtPtr tables = prepare(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table'", rc);
    ours = rc == SQLITE_OK && sqlite3_step(tables.get()) == SQLITE_DONE;
  } else if (result.version > 0) {
    StmtPtr table = prepare(db.get(), "SELECT key, type, value FROM kv LIMIT 1", rc);
    ours = rc == SQLITE_OK;
  }
  if (!ours) {
    result.verdict = Inspection::Damaged;
    result.detail = "it is not a Farm Isle save";
    return result;
  }
  // The game's own record of its key layout: one from a newer game is refused like a newer
  // file format.
  if (result.version > 0 && !options.formatKey.empty()) {
    StmtPtr format = prepare(db.get(), "SELECT value FROM kv WHERE key = ?1 AND type = 1", rc);
    if (rc == SQLITE_OK &&
        sqlite3_bind_text(format.get(), 1, options.formatKey.c_str(), -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(format.get()) == SQLITE_ROW) {
      const int64_t found = sqlite3_column_int64(format.get(), 0);
      if (found > options.newestFormat) {
        result.verdict = Inspection::NewerKeys;
        result.version = static_cast<int>(std::min<int64_t>(found, INT32_MAX));
      }
    }
  }
  return result;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves the damaged file and its -wal/-shm companions to <path>.corrupt-<UTC time>, so
// nothing the player had is deleted. The companions must go too: a log left beside a new
// file would be replayed into it.
bool moveAside(const std::string& path, std::string& movedTo, std::string& error) {
  const std::string base = path + ".corrupt-" + utcStamp();
  std::string target = base;
  for (int n = 1; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = "cannot move it aside to " + target + ": " + ec.message();
    return false;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    if (!exists(path + companion)) continue;
    fs::rename(path + companion, target + companion, ec);
    if (ec) {
      error = "cannot move " + path + companion + " aside: " + ec.message();
      return false;
    }
  }
  movedTo = target;
  return true;
}

SqliteStore::OpenResult failure(SqliteStore::OpenStatus status, std::string message) {
  SqliteStore::OpenResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

SqliteStore::OpenResult cannotOpen(const std::string& path, const std::string& why) {
  return failure(SqliteStore::OpenStatus::CannotOpen, "cannot open the save file " + path + ": " + why);
}

// The lock beside the save, held for the life of the store (the game's process): a second
// copy of the game on the same save is refused. The system drops it when the process ends,
// however it ends. A lock file this opening made is removed again when the save is refused,
// so a refused save's folder is left as it was.
class SaveLock {
 public:
  enum Result { Held, Busy, Failed };
  Result take(const std::string& path) {
    file_ = path + ".lock";
    created_ = !exists(file_);
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Failed;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Held;
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
    return busy ? Busy : Failed;
  }
  // The store keeps the lock from here on.
  int release() { return std::exchange(fd_, -1); }
  ~SaveLock() {
    if (fd_ < 0) return;
    if (created_) ::unlink(file_.c_str());
    ::close(fd_);
  }
  SaveLock() = default;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  std::string file_;
  bool created_ = false;
  int fd_ = -1;
};

// The save file itself, locked while the store lives, so a second path to the same file (a
// hard link) is refused too. Its descriptor must outlive every SQLite connection on the file.
class FileLock {
 public:
  SaveLock::Result take(const std::string& path) {
    drop();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return SaveLock::Failed;
    struct stat st {};
    if (::fstat(fd_, &st) == 0) {
      dev_ = st.st_dev;
      ino_ = st.st_ino;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return SaveLock::Held;
    const bool busy = errno == EWOULDBLOCK;
    drop();
    return busy ? SaveLock::Busy : SaveLock::Failed;
  }
  // Whether the file now at path is the one locked.
  bool holds(const std::string& path) const {
    struct stat st {};
    return fd_ >= 0 && ::stat(path.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
  }
  int release() { return std::exchange(fd_, -1); }
  ~FileLock() { drop(); }
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  void drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

const std::string kSetUp =
    "BEGIN IMMEDIATE;"
    " CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    " PRAGMA user_version=" +
    std::to_string(SqliteStore::kSchemaVersion) + "; COMMIT;";

bool walMode(sqlite3* db, std::string& error) {
  int rc = SQLITE_OK;
  StmtPtr mode = prepare(db, "PRAGMA journal_mode=WAL", rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) {
    error = errorText(db);
    return false;
  }
  if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0))) != "wal") {
    error = "its folder does not allow a write-ahead log";
    return false;
  }
  return true;
}

// A new save is made whole (table, version, WAL mode) under a temporary name and only then
// renamed into place, so a kill while it is made never leaves a half-made save at `path`:
// at worst the temporary file, which the next start makes again.
bool createWhole(const std::string& path, std::string& error) {
  const std::string made = path + ".new";
  std::error_code ec;
  for (const char* part : {"", "-journal", "-wal", "-shm"}) fs::remove(made + part, ec);
  {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(made.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
      error = errorText(db.get());
      return false;
    }
    if (!walMode(db.get(), error)) return false;
    if (!exec(db.get(), ("PRAGMA synchronous=FULL; " + kSetUp).c_str(), error)) return false;
  }  // closing the only connection writes the log into the file and removes it
  if (exists(made + "-wal")) {
    error = "cannot finish the new save " + made;
    return false;
  }
  int fd = ::open(made.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  fs::rename(made, path, ec);
  if (ec) {
    error = "cannot put the new save in place: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

// ---- Opening --------------------------------------------------------------------------

SqliteStore::OpenResult SqliteStore::open(const std::string& path) { return open(path, Options{}); }

SqliteStore::OpenResult SqliteStore::open(const std::string& path, Options options) {
  if (path.empty()) return cannotOpen(path, "no path given");

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec || !fs::is_directory(parent, ec)) {
      return cannotOpen(path, "cannot create the folder " + parent.string() + (ec ? ": " + ec.message() : ""));
    }
  }
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    return cannotOpen(path, "it is not a regular file");
  }

  // Every path to one save takes the same locks: the lock file is named by the real path,
  // and the file itself is locked too (a hard link has a path of its own).
  const fs::path real = fs::weakly_canonical(path, ec);
  const std::string lockPath = ec ? path : real.string();
  SaveLock lock;
  switch (lock.take(lockPath)) {
    case SaveLock::Held:
      break;
    case SaveLock::Busy:
      return failure(OpenStatus::InUse, "Farm Isle is already running on " + path);
    case SaveLock::Failed:
      return cannotOpen(path, "cannot lock it through " + lockPath + ".lock: " + std::strerror(errno));
  }
  FileLock fileLock;
  if (fs::exists(status) && fileLock.take(path) == SaveLock::Busy)
    return failure(OpenStatus::InUse, "Farm Isle is already running on " + path);

  std::string movedTo;
  std::string damage;
  if (fs::exists(status)) {
    Inspection found = inspect(path, options);
    switch (found.verdict) {
      case Inspection::Sound:
        break;
      case Inspection::Newer:
        return failure(OpenStatus::NewerVersion, "the save file " + path +
                                                     " was made by a newer version of Farm Isle (save format " +
                                                     std::to_string(found.version) + ", this version reads up to " +
                                                     std::to_string(kSchemaVersion) + "); it was left unchanged");
      case Inspection::NewerKeys:
        return failure(OpenStatus::NewerVersion, "the save file " + path +
                                                     " was made by a newer version of Farm Isle (its keys are of "
                                                     "format " +
                                                     std::to_string(found.version) + ", this version knows up to " +
                                                     std::to_string(options.newestFormat) + "); it was left unchanged");
      case Inspection::Unreadable:
        return cannotOpen(path, found.detail);
      case Inspection::Damaged: {
        std::string error;
        if (!moveAside(path, movedTo, error)) {
          return cannotOpen(path, "it is damaged (" + found.detail + ") and " + error);
        }
        damage = found.detail;
        break;
      }
    }
  }

  // From here on a failure must still say where a damaged file went.
  auto fail = [&](const std::string& why) {
    return cannotOpen(path, movedTo.empty() ? why : why + " (the damaged file was moved to " + movedTo + ")");
  };
  if (!exists(path)) {
    std::string error;
    if (!createWhole(path, error)) return fail(error);
  }
  // The file now at the path (a new one after a damaged one went aside).
  if (!fileLock.holds(path) && fileLock.take(path) == SaveLock::Busy)
    return failure(OpenStatus::InUse, "Farm Isle is already running on " + path);
  sqlite3* raw = nullptr;
  // One connection, used by one thread at a time (the writer while it holds a batch, the main
  // thread otherwise, handed over under the writer's lock): SQLite's own locking is not needed.
  int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return fail(errorText(db.get()));
  if (sqlite3_db_readonly(db.get(), "main") == 1) return fail("it is read-only");
  sqlite3_busy_timeout(db.get(), kCloseWaitMs);  // opening may wait; frames never do (see commit)

  // WAL: a commit appends to the log, so a reader never sees half a transaction and a
  // crash at any point leaves the last commit whole. synchronous=NORMAL: a commit is in the
  // operating system's hands when commit() returns, so it survives the game's process
  // crashing or being killed; only a power loss or system crash can lose the last few
  // commits, and even then never part of one. FULL would add a disk flush to every frame
  // that wrote something, stalling the frame on slow storage for no gain in the common case.
  std::string error;
  if (!walMode(db.get(), error)) return fail(error);
  if (!exec(db.get(),
            ("PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes) + "; " + kSetUp)
                .c_str(),
            error))
    return fail(error);

  std::unique_ptr<SqliteStore> store(new SqliteStore(path, db.release()));
  if (!store->prepareStatements(error) || !store->load(error)) return fail(error);
  sqlite3_busy_timeout(store->db_, 0);
  // The frame's commit never checkpoints: the checkpointer's thread copies the log into the
  // file once it holds kCheckpointPages (onLogWritten asks). Should that thread not start,
  // SQLite checkpoints inside the commit as it does by default, so the log still stays short.
  if (!options.checkpointInCommit) store->checkpointer_ = WalCheckpointer::start(path, error);
  if (store->checkpointer_) {
    sqlite3_wal_autocheckpoint(store->db_, 0);
    sqlite3_wal_hook(store->db_, &SqliteStore::onLogWritten, store.get());
  } else {
    sqlite3_wal_autocheckpoint(store->db_, kCheckpointPages);
  }
  // The frame's transaction runs on the writer thread; should it not start, on the frame.
  if (!options.commitOnFrame) store->writer_ = WriterThread::start();
  store->movedAside_ = movedTo;
  store->lockFd_ = lock.release();
  store->fileLockFd_ = fileLock.release();

  OpenResult result;
  result.store = std::move(store);
  if (movedTo.empty()) {
    result.status = OpenStatus::Opened;
  } else {
    result.status = OpenStatus::Recovered;
    result.movedTo = movedTo;
    result.message = "the save file " + path + " was damaged (" + damage + "); it was moved to " + movedTo +
                     " and a new game begins";
  }
  return result;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db)
    : path_(std::move(path)), db_(db), batch_(std::make_unique<Batch>()) {}

SqliteStore::~SqliteStore() {
  holdWriter(false);
  flush();
  writer_.reset();
  checkpointer_.reset();
  for (sqlite3_stmt* stmt : {begin_, end_, rollback_, upsert_, upsertMany_, erase_, clear_}) {
    sqlite3_finalize(stmt);
  }
  // The whole log into the file and the log emptied, so between runs the save is one file.
  sqlite3_busy_timeout(db_, kCloseWaitMs);
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(db_);
  // Only now: closing any descriptor of the file drops the locks SQLite holds on it.
  if (fileLockFd_ >= 0) ::close(fileLockFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqliteStore::prepareStatements(std::string& error) {
  const std::string upsertOne = upsertSql(1);
  const std::string upsertMany = upsertSql(kRowsPerUpsert);
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},       {&end_, "COMMIT"},
      {&rollback_, "ROLLBACK"},           {&upsert_, upsertOne.c_str()},
      {&upsertMany_, upsertMany.c_str()}, {&erase_, "DELETE FROM kv WHERE key = ?1"},
      {&clear_, "DELETE FROM kv"},
  };
  for (const auto& [stmt, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      error = errorText(db_);
      return false;
    }
  }
  return true;
}

bool SqliteStore::load(std::string& error) {
  int rc = SQLITE_OK;
  StmtPtr rows = prepare(db_, "SELECT key, type, value FROM kv", rc);
  if (rc != SQLITE_OK) {
    error = errorText(db_);
    return false;
  }
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const char* text = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
    switch (sqlite3_column_int(rows.get(), 1)) {
      case kTypeInt:
        values_.set(key, static_cast<int32_t>(sqlite3_column_int(rows.get(), 2)));
        break;
      case kTypeFloat:
        // SQLite keeps a NaN as NULL.
        values_.set(key, sqlite3_column_type(rows.get(), 2) == SQLITE_NULL
                             ? std::nanf("")
                             : static_cast<float>(sqlite3_column_double(rows.get(), 2)));
        break;
      case kTypeString: {
        const char* value = static_cast<const char*>(sqlite3_column_blob(rows.get(), 2));
        values_.set(key, std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 2))));
        break;
      }
      default:  // a type this version does not know: not a value it could have written
        break;
    }
  }
  if (rc != SQLITE_DONE) {
    error = errorText(db_);
    return false;
  }
  return true;
}

// ---- Reads and writes -----------------------------------------------------------------

int32_t SqliteStore::getInt(const std::string& key) const { return values_.getInt(key); }

float SqliteStore::getFloat(const std::string& key) const { return values_.getFloat(key); }

std::string SqliteStore::getString(const std::string& key) const { return values_.getString(key); }

std::string SqliteStore::getString(const std::string& key, const std::string& def) const {
  return values_.getString(key, def);
}

bool SqliteStore::hasKey(const std::string& key) const { return values_.hasKey(key); }

std::optional<StoredValue> SqliteStore::value(const std::string& key) const { return values_.value(key); }

std::vector<std::string> SqliteStore::keys() const { return values_.keys(); }

void SqliteStore::setInt(const std::string& key, int32_t value) {
  values_.set(key, value);
  pending_[key] = value;
}

void SqliteStore::setFloat(const std::string& key, float value) {
  values_.set(key, value);
  pending_[key] = value;
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
  values_.set(key, value);
  pending_[key] = value;
}

// A key missing from the map is missing from the file once pending changes are written.
void SqliteStore::deleteKey(const std::string& key) {
  if (!values_.hasKey(key)) return;
  values_.deleteKey(key);
  pending_[key] = std::nullopt;
}

void SqliteStore::deleteAll() {
  values_.deleteAll();
  pending_.clear();
  clearPending_ = true;
}

// ---- Commit ---------------------------------------------------------------------------

// One transaction: what it writes, and what came of it.
struct SqliteStore::Batch {
  bool clear = false;     // empty the file first
  Pending keys;           // the frames' pending map, handed over whole
  std::vector<Row> rows;  // the upserts, views into keys
  std::vector<std::string_view> erased;
  int simulatedFailure = 0;
  int busyMs = 0;   // how long to wait for a lock
  long frames = 0;  // commit() calls whose changes it holds
  uint64_t generation = 0;

  bool ok = false;
  std::string error;
  int code = 0;  // SQLite's primary result code of the failure
  std::chrono::steady_clock::time_point at{};
  double ms = 0;
};

// Called by SQLite after each commit with the pages now in the log.
int SqliteStore::onLogWritten(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
  auto* store = static_cast<SqliteStore*>(self);
  store->logPages_ = pages;
  if (store->checkpointer_ && pages >= kCheckpointPages) store->checkpointer_->request();
  return SQLITE_OK;
}

void SqliteStore::commit() {
  ++commitCalls_;
  if (batchOut_ && !writer_->busy()) takeResult();
  if (pending_.empty() && !clearPending_) {
    if (!batchOut_) framesWritten_ = commitCalls_;
    return;
  }
  if (problem_ != Problem::none && std::chrono::steady_clock::now() < retryAt_) return;
  if (batchOut_) return;  // the writer is still on an earlier frame: these go with the next
  if (logPages_ >= kLongLogPages && checkpointer_ && checkpointer_->busy()) return;
  attempt(0);
}

uint64_t SqliteStore::writeMark() const {
  if (!pending_.empty() || clearPending_) return generation_ + 1;
  return batchOut_ ? generation_ : durableGeneration_;
}

void SqliteStore::simulateDiskFull(bool full) { simulatedFailure_ = full ? SQLITE_FULL : 0; }

void SqliteStore::waitForWriter() {
  if (!batchOut_) return;
  writer_->wait();
  takeResult();
}

bool SqliteStore::flush() {
  waitForWriter();
  if (pending_.empty() && !clearPending_) return true;
  attempt(kCloseWaitMs);
  waitForWriter();
  return problem_ == Problem::none;
}

// Hands what is pending over as one batch: the pending map itself, swapped out. Nothing else
// is done here; the writer makes the rows.
void SqliteStore::attempt(int busyMs) {
  ++attempts_;
  Batch& batch = *batch_;
  batch.clear = clearPending_;
  clearPending_ = false;
  batch.keys.swap(pending_);  // the batch's map was emptied: pending_ keeps its buckets
  batch.frames = commitCalls_;
  batch.generation = ++generation_;
  batch.simulatedFailure = simulatedFailure_;
  batch.busyMs = busyMs;
  batchOut_ = true;
  if (writer_) {
    writer_->run([this] { write(*batch_); });
  } else {
    write(batch);
    takeResult();
  }
}

// On the writer thread (or the frame, without one). What the batch held is let go here, so
// the frame does not pay for freeing it; the keys of a failed batch stay for takeResult().
void SqliteStore::write(Batch& batch) {
  const auto start = std::chrono::steady_clock::now();
  batch.error.clear();
  batch.code = 0;
  if (batch.simulatedFailure) {
    batch.ok = false;
    batch.error = sqlite3_errstr(batch.simulatedFailure);
    batch.code = batch.simulatedFailure & 0xff;
  } else {
    if (batch.busyMs) sqlite3_busy_timeout(db_, batch.busyMs);
    batch.ok = writeBatch(batch, batch.error);
    if (!batch.ok) {
      batch.code = outOfRoom(db_) ? SQLITE_FULL : sqlite3_extended_errcode(db_) & 0xff;
      std::string ignored;
      if (!sqlite3_get_autocommit(db_)) run(db_, rollback_, ignored);
    }
    if (batch.busyMs) sqlite3_busy_timeout(db_, 0);
  }
  batch.at = std::chrono::steady_clock::now();
  batch.ms = std::chrono::duration<double, std::milli>(batch.at - start).count();
  batch.rows.clear();
  batch.erased.clear();
  if (batch.ok) batch.keys.clear();
}

// On the main thread, once the writer is done with the batch.
void SqliteStore::takeResult() {
  batchOut_ = false;
  Batch& batch = *batch_;
  ++writesDone_;
  lastWriteMs_ = batch.ms;
  if (batch.ok) {
    framesWritten_ = batch.frames;
    durableGeneration_ = batch.generation;
    lastError_.clear();
    problem_ = Problem::none;
    pause_ = 0;
    return;
  }
  lastError_ = batch.error;
  problem_ = batch.code == SQLITE_FULL                                  ? Problem::diskFull
             : batch.code == SQLITE_BUSY || batch.code == SQLITE_LOCKED ? Problem::inUse
                                                                        : Problem::other;
  pause_ = pause_ == 0 ? kFirstPause : std::min(pause_ * 2, kLongestPause);
  retryAt_ =
      batch.at + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(pause_));
  // The failed changes are pending again, unless written since: a key written or deleted
  // since keeps that (merge leaves a key pending_ has), and after deleteAll() none counts.
  if (!clearPending_) {
    clearPending_ = batch.clear;
    pending_.merge(batch.keys);
  }
  batch.keys.clear();
}

// How: one IMMEDIATE transaction. An emptied store starts with DELETE FROM kv; then the
// erased keys are deleted, and the others upserted in key order, kRowsPerUpsert rows to a
// statement. In one statement SQLite finds each next key beside the last one, which with fewer
// statement runs makes the commit several times cheaper than one statement per row in hash
// order.
bool SqliteStore::writeBatch(Batch& batch, std::string& error) {
  batch.rows.reserve(batch.keys.size());
  for (const auto& [key, value] : batch.keys) {
    if (value)
      batch.rows.push_back({key, &*value, {}});
    else
      batch.erased.push_back(key);
  }
  if (!run(db_, begin_, error)) return false;
  if (batch.clear && !run(db_, clear_, error)) return false;
  for (std::string_view key : batch.erased) {
    if (!bindKey(erase_, 1, key) || !run(db_, erase_, error)) {
      if (error.empty()) error = errorText(db_);
      return false;
    }
  }
  std::vector<Row>& rows = batch.rows;
  sortByKey(rows);

  size_t next = 0;
  auto send = [&](sqlite3_stmt* stmt, size_t count) {
    for (size_t slot = 0; slot < count; ++slot, ++next) {
      const int first = static_cast<int>(3 * slot + 1);
      if (!bindKey(stmt, first, rows[next].key) || !bindValue(stmt, first + 1, *rows[next].value)) {
        error = errorText(db_);
        return false;
      }
    }
    return run(db_, stmt, error);
  };
  while (rows.size() - next >= kRowsPerUpsert) {
    if (!send(upsertMany_, kRowsPerUpsert)) return false;
  }
  while (next < rows.size()) {
    if (!send(upsert_, 1)) return false;
  }
  return run(db_, end_, error);
}

}  // namespace farmisle
