// A SQLite file layer for crash tests: it passes every call to the real one and ends the
// process (as a kill would, with nothing flushed) at the n-th write, sync or delete.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace farmisle {

// Holds only static members, because SQLite calls back through plain function pointers; whatever
// the callbacks need is kept in the one State of the process.
class KillVfs {
 public:
  // Makes it the default file layer of this process; the n-th write, sync or delete ends it
  // with exit code kKilled (0: never). Call once in a child process.
  static void install(long killAt) {
    state().killAt = killAt;
    // Must be looked up before the registration below. A second install() would find this layer as
    // the default, take it for the real one and call itself without end.
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    state().real = real;
    // Static because SQLite keeps the pointer it is given. Starting from a copy of the real layer
    // leaves every entry not replaced below with the real functions.
    static sqlite3_vfs vfs;
    vfs = *real;
    vfs.zName = "farmisle-kill";
    // SQLite allocates this many bytes for each file it passes to xOpen, so it must be the size of
    // File and not that of the real layer's file.
    vfs.szOsFile = static_cast<int>(sizeof(File));
    vfs.xOpen = open;
    vfs.xDelete = remove;
    sqlite3_vfs_register(&vfs, 1);
  }
  static constexpr int kKilled = 77;
  static long calls() { return state().calls; }

 private:
  // What SQLite holds as a sqlite3_file is really one of these. base must stay the first member,
  // since the casts between the two types rely on it.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  struct State {
    sqlite3_vfs* real = nullptr;
    long killAt = 0;
    long calls = 0;
    sqlite3_io_methods methods{};
  };
  static State& state() {
    static State s;
    return s;
  }
  static void point() {
    // Counts before the operation is carried out, so the n-th one never happens: with killAt 3,
    // two operations complete and the third ends the process. The count starts at 1, which is why
    // 0 never matches.
    if (++state().calls == state().killAt) _exit(kKilled);
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    File* file = reinterpret_cast<File*>(f);
    sqlite3_vfs* r = state().real;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(r->szOsFile));
    // Zeroed so that pMethods reads as null if the real open fails before setting it.
    std::memset(file->real, 0, static_cast<size_t>(r->szOsFile));
    int rc = r->xOpen(r, name, file->real, flags, out);
    if (rc != SQLITE_OK || !file->real->pMethods) {
      sqlite3_free(file->real);
      file->real = nullptr;
      // Null methods tell SQLite that there is nothing to close, so xClose won't come and the real
      // file's memory has to be freed here.
      file->base.pMethods = nullptr;
      return rc;
    }
    sqlite3_io_methods& m = state().methods;
    // Takes over the real table with its iVersion, which tells SQLite how many of the later
    // entries it may use.
    m = *file->real->pMethods;
    m.xClose = [](sqlite3_file* f) {
      sqlite3_file* r = real(f);
      int rc = r->pMethods->xClose(r);
      // Memory from open() is released here even if the real close reports an error.
      sqlite3_free(r);
      return rc;
    };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      point();
      return real(f)->pMethods->xWrite(real(f), b, n, o);
    };
    // Truncating counts as a kill point too, like writing and syncing.
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
      point();
      return real(f)->pMethods->xTruncate(real(f), n);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      point();
      return real(f)->pMethods->xSync(real(f), flags);
    };
    // From here on the calls are passed through without being counted.
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
    m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* o) { return real(f)->pMethods->xCheckReservedLock(real(f), o); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    m.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** o) {
      return real(f)->pMethods->xShmMap(real(f), p, s, e, o);
    };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return real(f)->pMethods->xFetch(real(f), o, n, p);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
    file->base.pMethods = &m;
    return rc;
  }
  static int remove(sqlite3_vfs*, const char* name, int syncDir) {
    point();
    // The real layer gets its own sqlite3_vfs, not the registered copy.
    return state().real->xDelete(state().real, name, syncDir);
  }
};

}  // namespace farmisle
