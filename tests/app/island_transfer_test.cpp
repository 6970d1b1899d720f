// Moving an island: a bad file is refused with one line and the save left as it was; a good
// one replaces the save whole, the old island kept as a backup; an export made while a copy of
// the game plays the save imports into a fresh folder with every key equal; a save a copy
// plays on cannot be replaced.
#include "app/island_transfer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "core/content/content.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_copy.h"
#include "platform/store/sqlite_store.h"
#include "support/scratch_dir.h"

namespace farmisle {
namespace {

namespace fs = std::filesystem;

// Loaded on the first call and shared by the tests after it; the reference stays good until the
// program ends.
const Content& shipped() {
  static const Content c = loadContent(FARMISLE_CONTENT_DIR);
  return c;
}

// The store closes on return, so the tests can then copy the file or import over it without it
// counting as in use. An ASSERT here leaves only this helper, and the calling test goes on.
void makeSave(const std::string& path, const std::function<void(SaveStore&)>& fill) {
  auto opened = SqliteStore::open(path);
  ASSERT_TRUE(opened.store) << opened.message;
  fill(*opened.store);
  ASSERT_TRUE(opened.store->flush());
}

// Writes through SQLite directly, past the store's typed setters, to make rows those setters would
// not write. The statement check is an EXPECT so that the message is still freed and the database
// closed after a failure.
void sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
  sqlite3_free(message);
  sqlite3_close(db);
}

// Returns a value, so it can only EXPECT; after a failed read the caller compares whatever was
// read up to then.
MemoryStore readBack(const std::string& path) {
  MemoryStore s;
  std::string error;
  EXPECT_TRUE(readSaveFile(path, s, error)) << error;
  return s;
}

void expectSameKeys(const MemoryStore& a, const MemoryStore& b) {
  ASSERT_EQ(a.keys(), b.keys());
  // Both stores hold the same keys once the ASSERT above has passed, which is what makes it sound
  // to dereference both finds.
  for (const std::string& key : a.keys()) EXPECT_EQ(*a.find(key), *b.find(key)) << key;
}

TEST(IslandImport, ABadFileIsRefusedInOneLineAndTheSaveIsLeftAsItWas) {
  ScratchFolder dir;
  const std::string good = dir.file("good.db");
  makeSave(good, [](SaveStore& s) {
    s.setInt("usd", 777);
    s.setInt("saveformat", 1);
    // 400 strings of 100 characters make the file at least 40,000 bytes, so cutting it in half
    // loses real data while the start still reads as a SQLite file. That is why the truncated case
    // expects "damaged" and not "not a save".
    for (int i = 0; i < 400; ++i) s.setString("pad" + std::to_string(i), std::string(100, 'p'));
  });
  std::ifstream in(good, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  // make puts the bad file at the path it is given, or nothing for the missing case; says is a
  // piece of the one line the import must print.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"truncated",
       [&](const std::string& f) { std::ofstream(f, std::ios::binary) << bytes.substr(0, bytes.size() / 2); },
       "damaged"},
      {"not sqlite", [](const std::string& f) { std::ofstream(f) << "island of dreams\n"; }, "not a save"},
      {"foreign sqlite",
       [](const std::string& f) { sql(f, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x');"); },
       "not a Farm Isle save"},
      {"newer database",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         // The version is kept in two places, SQLite's own user_version and the saveformat key in
         // the table. This case raises the first and the next one the second, and either alone
         // must refuse the file.
         sql(f, "PRAGMA user_version=9;");
       },
       "newer version"},
      {"newer save format",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         sql(f, "UPDATE kv SET value = 99 WHERE key = 'saveformat';");
       },
       "newer version"},
      {"unknown type",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         sql(f, "UPDATE kv SET type = 7 WHERE key = 'usd';");
       },
       "type"},
      {"text under an int",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         // The row still says it is an int while its value is text, so the reader has to compare
         // the stored type with the value it finds.
         sql(f, "UPDATE kv SET value = 'lots' WHERE key = 'usd';");
       },
       "wrong type"},
      {"int beyond 32 bits",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         // SQLite integers have 64 bits, so 99999999999 is stored whole, but it is past 2147483647
         // and must be refused, not cut down to 32 bits.
         sql(f, "UPDATE kv SET value = 99999999999 WHERE key = 'usd';");
       },
       "wrong type"},
      {"null under a string",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         sql(f, "UPDATE kv SET value = NULL WHERE key = 'pad1';");
       },
       "wrong type"},
      {"no island",
       [&](const std::string& f) {
         fs::copy_file(good, f);
         // The table stays and only its rows go, so this is a well-formed save with nothing in it.
         sql(f, "DELETE FROM kv;");
       },
       "no island"},
      {"missing", [](const std::string&) {}, "not a file"},
      {"a folder", [](const std::string& f) { fs::create_directory(f); }, "not a file"},
  };
  const std::string save = dir.file("data/save.db");
  makeSave(save, [](SaveStore& s) { s.setInt("usd", 1); });
  // All cases run against the same save, which is read back after each one, so a refusal that
  // changed it is pinned to its case.
  for (const Case& c : cases) {
    const std::string file = dir.file(std::string(c.name) + ".db");
    c.make(file);
    std::ostringstream out, err;
    EXPECT_EQ(importIsland(file, save, shipped(), out, err), 2) << c.name;
    const std::string said = err.str();
    // The first line break must be the last character. With no message at all both sides come to
    // npos and this passes, so the next check is the one that catches silence.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": one line, not " << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(out.str(), "") << c.name;
    MemoryStore now = readBack(save);
    EXPECT_EQ(now.keys(), std::vector<std::string>{"usd"}) << c.name;
    EXPECT_EQ(now.getInt("usd"), 1) << c.name;
  }
  EXPECT_FALSE(fs::exists(dir.file("data/backups"))) << "nothing replaced, nothing to keep";
}

TEST(IslandImport, AGoodFileReplacesTheSaveWholeAndTheOldIslandIsKept) {
  ScratchFolder dir;
  const std::string file = dir.file("moved.db");
  makeSave(file, [](SaveStore& s) {
    s.setInt("saveformat", 1);
    s.setInt("usd", 4200);
    s.setFloat("timexay0", 12.5f);
    s.setString("tennha0", "nhadan01");
  });
  const std::string save = dir.file("data/save.db");
  makeSave(save, [](SaveStore& s) {
    s.setInt("usd", 9);
    // A key the imported file lacks: if the import merged instead of replacing, it would survive
    // and the key lists below would differ.
    s.setInt("onlyhere", 3);
  });
  std::ofstream(save + "-store.json") << "{\"pending\": \"this machine's\"}";
  std::ostringstream out, err;
  ASSERT_EQ(importIsland(file, save, shipped(), out, err), 0) << err.str();
  expectSameKeys(readBack(save), readBack(file));

  SaveBackups backups(save);
  ASSERT_EQ(backups.list().size(), 1u);
  EXPECT_NE(backups.newest().find("before-import"), std::string::npos);
  // 9 and not 4200 shows that the backup was taken before the new island was written.
  MemoryStore old = readBack(backups.newest());
  EXPECT_EQ(old.getInt("usd"), 9);
  EXPECT_EQ(old.getInt("onlyhere"), 3);
  EXPECT_NE(out.str().find(backups.newest()), std::string::npos) << out.str();
  // The purchases this machine's store completed stay with it.
  std::ifstream ledger(save + "-store.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ledger), {}), "{\"pending\": \"this machine's\"}");
}

// Values of the right type but beyond what the game allows are brought within its limits as a
// start would, before they are written, and the import says so.
TEST(IslandImport, AbsurdValuesAreBroughtWithinTheLimitsAsAStartWould) {
  ScratchFolder dir;
  const std::string file = dir.file("absurd.db");
  makeSave(file, [](SaveStore& s) {
    s.setInt("saveformat", 1);
    // level and usd are within the limits and must come through unchanged, while the three values
    // below are raised: -3 to 1, 0 to 4 and -7 to 2.
    s.setInt("level", 12);
    s.setInt("slthuyen", -3);
    s.setInt("slgiohang", 0);
    s.setInt("soosanxuatG", -7);
    s.setInt("usd", 5000);
  });
  const std::string save = dir.file("data/save.db");
  std::ostringstream out, err;
  ASSERT_EQ(importIsland(file, save, shipped(), out, err), 0) << err.str();
  const MemoryStore now = readBack(save);
  EXPECT_EQ(now.getInt("slthuyen"), 1);
  EXPECT_EQ(now.getInt("slgiohang"), 4);
  EXPECT_EQ(now.getInt("soosanxuatG"), 2);
  EXPECT_EQ(now.getInt("usd"), 5000);
  EXPECT_EQ(now.getInt("level"), 12);
  EXPECT_NE(out.str().find("brought within the game's limits"), std::string::npos) << out.str();
  EXPECT_EQ(readBack(file).getInt("slthuyen"), -3) << "the imported file itself is left as it was";
}

TEST(IslandImport, ASaveInUseIsNotReplaced) {
  ScratchFolder dir;
  const std::string file = dir.file("moved.db");
  makeSave(file, [](SaveStore& s) { s.setInt("usd", 4200); });
  const std::string save = dir.file("save.db");
  // This store stays open to the end of the test, and that is what makes the save count as in use.
  auto playing = SqliteStore::open(save);
  ASSERT_TRUE(playing.store);
  playing.store->setInt("usd", 5);
  ASSERT_TRUE(playing.store->flush());
  std::ostringstream out, err;
  EXPECT_EQ(importIsland(file, save, shipped(), out, err), 2);
  // The whole text is compared, so a refusal for some other reason, such as a fault found in the
  // file, would not pass.
  EXPECT_EQ(err.str(), "farmisle: Farm Isle is already running on " + save + "\n");
  // Checked through the open store and again from the file, as the import could have disturbed
  // either.
  EXPECT_EQ(playing.store->getInt("usd"), 5);
  EXPECT_EQ(readBack(save).getInt("usd"), 5);
}

// The real game plays the save headless; it is exported meanwhile, the export imported into a
// fresh data folder, and both hold the same keys. An import onto the played save is refused.
TEST(IslandExport, AnExportMadeWhileTheGamePlaysImportsWithEveryKeyEqual) {
  ScratchFolder dir;
  const std::string save = dir.file("playing/save.db");
  std::string script = "start\nwait 5\nset marker 1\n";
  // 20,000 rounds of half a second give the script 10,000 seconds of play, meant to outlast the
  // export; stillPlaying below checks that it did.
  for (int i = 0; i < 20000; ++i) script += "set usd " + std::to_string(2000 + i) + "\nwait 0.5\n";
  std::ofstream(dir.file("play.fis")) << script;
  pid_t game = fork();
  if (game == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(120);
    execl(FARMISLE_BINARY, FARMISLE_BINARY, "--headless", "--script", dir.file("play.fis").c_str(), "--save",
          save.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the destructors and buffered output the child
    // copied from the test, so it cannot remove the scratch folder under the parent.
    _exit(122);
  }
  // Until the game has played its first seconds (the marker reached the file).
  bool playing = false;
  // Waits up to 600 times 50 ms, about 30 seconds plus the reads. A failed read just means not
  // yet, since the game may not have made the file.
  for (int i = 0; i < 600 && !playing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MemoryStore now;
    std::string error;
    playing = readSaveFile(save, now, error) && now.hasKey("marker");
  }
  ASSERT_TRUE(playing) << "the game never played";
  // Runs the program through the shell, with paths quoted, and gives its exit code, or -1 if a
  // signal ended it. Each run overwrites err.txt, so the refusal is read before the next run.
  auto run = [&](const std::string& args) {
    const std::string command = std::string("'") + FARMISLE_BINARY + "' " + args + " > '" + dir.file("out.txt") +
                                "' 2> '" + dir.file("err.txt") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::string exported = dir.file("island.db"), fresh = dir.file("fresh/save.db");
  const int exportCode = run("--export '" + exported + "' --save '" + save + "'");
  const int importOnPlayed = run("--import '" + exported + "' --save '" + save + "'");
  std::ifstream errFile(dir.file("err.txt"));
  const std::string refused{std::istreambuf_iterator<char>(errFile), {}};
  // With WNOHANG, waitpid gives 0 while the child still runs, so this has to be asked before the
  // kill.
  const bool stillPlaying = waitpid(game, nullptr, WNOHANG) == 0;
  kill(game, SIGKILL);
  // The game is ended and collected before the checks below, so a failing ASSERT cannot leave it
  // running.
  waitpid(game, nullptr, 0);
  EXPECT_TRUE(stillPlaying) << "the export ran while the game played";
  ASSERT_EQ(exportCode, 0);
  EXPECT_EQ(importOnPlayed, 2);
  EXPECT_EQ(refused, "farmisle: Farm Isle is already running on " + save + "\n");

  ASSERT_EQ(run("--import '" + exported + "' --save '" + fresh + "'"), 0);
  const MemoryStore copy = readBack(exported), imported = readBack(fresh);
  EXPECT_TRUE(copy.hasKey("marker"));
  // Guards against a comparison that passes because hardly anything was exported. The import is
  // compared with the export, not with the played save, which the game went on changing.
  EXPECT_GT(copy.keys().size(), 100u);
  expectSameKeys(copy, imported);
}

}  // namespace
}  // namespace farmisle
