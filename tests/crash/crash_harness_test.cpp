// Crash consistency of the real game: the binary plays a write-heavy script (planting,
// finishing with gold, harvesting, selling, upgrading the warehouse, buying and placing
// buildings, over and over), is killed with SIGKILL at a random moment, and its save is then
// checked: SQLite's integrity check passes, the game starts on it without moving anything
// aside, the warehouse load `slkho` equals the sum of every stock count, money and gold are
// never negative, and every placed building has both its position keys. Each round also takes
// the day's gift and buys a gold pack, so kills land while the gift flies and while a purchase
// is paid, credited and confirmed: every purchase the store was told is credited is in the
// save, and after the next start nothing is left with the store, every purchase it completed
// is credited (once: by its transaction's key) and nothing owed is left unpaid. Half the runs
// start from a new save, half go on with the save the last run left.
//
// FARMISLE_CRASH_RUNS sets the number of kills (default 24; ./scripts/soak runs 1,000), and
// FARMISLE_CRASH_SEED the random moments. The kills are shared by four shards, each with its
// own seed and folder, so the suite runs them side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string buildingName(int count) {
  return count < 10 ? "trangtri0" + std::to_string(count) : "trangtri0_" + std::to_string(count);
}

// Round i plays on 3 April 2026 + i (the 2nd, the script's first day, has its gift taken, so
// the dialog does not open by itself): its weekday's gift cell, and the day of the year of that
// week's Monday (so the gift table is not drawn again under the script).
struct Day {
  int date;
  const char* weekday;
  int monday;
  int cell;
};
Day dayOf(int i) {
  static const char* const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  const int date = 3 + i;           // April 2026; the 3rd is a Friday, day 93 of the year
  const int weekday = (4 + i) % 7;  // 0 Monday
  return {date, names[weekday], 90 + date - weekday, weekday};
}

// The script: a player past the tour with plenty to spend, then `loops` rounds of play. Trees
// are numbered from `trees`, the ones the save holds already.
std::string playScript(int trees, int loops) {
  std::string s =
      "clock 2026-04-02 10:00:00\nstart\ndelete huongdan\nset tutorial_start \"false\"\n"
      "set ngaynhanqua 2026092\nset usd 100000000\nset coin 1000000\nset level 10\n"
      "set kinhnghiemmax 100000000\nset sodanmax 100000\nrestart\nwait 1\n";
  for (int i = 0; i < loops; ++i) {
    const Day d = dayOf(i % 27);
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock 2026-04-%02d 10:00:00\n", d.date);
    const std::string cell = std::to_string(d.cell);
    // The day's gift: gold, taken and in the air; then a gold pack bought.
    s += std::string(clock) + "set ngaythuhai " + std::to_string(d.monday) + "\nset loaiquatang" + cell +
         " 2\nset slquatang" + cell + " 5\nclick rewardButtons/btnDaiLyGift\nclick DaiLyGift/window/content/nhanQua" +
         d.weekday +
         "\nwait 0.3\nclick rewardButtons/btnPurchase\n"
         "click In_App_Purchase/popup/pack_coin_purchase_100/coin_purchase_100\nclick StoreSheet/card/btnBuy\n"
         "wait 1.2\nclick In_App_Purchase/success/OnCloseButtonClick\nwait 0.2\n";
    s += "tap nhadacbiet00\nwait 0.5\n"
         "drag \"DialogHatGiong/Lúa mì\" nhadacbiet00/dropArea nhadacbiet01/dropArea\nwait 0.3\n"
         "tap nhadacbiet00\nwait 0.5\nclick TimeCayTrong/LonNhanh\nwait 1\n"
         "tap nhadacbiet01\nwait 0.5\nclick TimeCayTrong/LonNhanh\nwait 1\n"
         "tap nhadacbiet01\nwait 1\n"
         "drag DialogHatGiong/cutterObj nhadacbiet00/dropArea nhadacbiet01/dropArea\nwait 0.5\n"
         "tap NhaKho\nclick \"DialogKho/Lúa mì\"\nclick dialogBan/ban\n"
         "click DialogKho/OpenDialogNangCapKho\nclick dialogNangCap/dungVangNangCap\nclick DialogKho/Close\n"
         "tap btnShop\nclick DialogShop/ChonShop4\nclick ShopTrangTri/row0\n"
         "place " +
         buildingName(trees + i) + "\nclick DialogMove/btnYes\nwait 0.2\n";
  }
  return s;
}

// Runs the game on a script; returns the child's pid (already running) or its exit code.
pid_t launch(const std::string& script, const std::string& save, const std::string& errFile) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("LC_ALL", "C", 1);
    if (!freopen("/dev/null", "w", stdout)) _exit(120);
    if (!freopen(errFile.c_str(), "w", stderr)) _exit(121);
    execl(FARMISLE_BINARY, FARMISLE_BINARY, "--headless", "--script", script.c_str(), "--save", save.c_str(),
          static_cast<char*>(nullptr));
    _exit(122);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every row of the save, read around the game; false when the file cannot be read.
bool readSave(const std::string& path, std::string& integrity, std::map<std::string, std::string>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  auto first = [](void* out, int, char** v, char**) {
    auto* s = static_cast<std::string*>(out);
    if (s->empty() && v[0]) *s = v[0];
    return 0;
  };
  sqlite3_exec(db, "PRAGMA integrity_check", first, &integrity, nullptr);
  auto each = [](void* out, int, char** v, char**) {
    (*static_cast<std::map<std::string, std::string>*>(out))[v[0] ? v[0] : ""] = v[1] ? v[1] : "";
    return 0;
  };
  sqlite3_exec(db, "SELECT key, value FROM kv", each, &rows, nullptr);
  sqlite3_close(db);
  return true;
}

// The invariants a whole frame keeps; returns what is broken, "" when nothing is.
std::string brokenInvariant(const std::map<std::string, std::string>& rows) {
  auto num = [&](const std::string& k) { return rows.count(k) ? std::atoll(rows.at(k).c_str()) : 0LL; };
  if (rows.empty()) return "";  // killed before the first whole frame: an empty save
  if (num("usd") < 0) return "money is negative";
  if (num("coin") < 0) return "gold is negative";
  static const std::regex stock("(slnongsan|slvp|slvpoto|slvpthuyen)[0-9]+");
  static const std::regex position("([xy])((nhadan|nhacongdong|nhathuongmai|nhadacbiet|trangtri)[0-9_]+)");
  long long sum = 0;
  for (const auto& [key, value] : rows) {
    if (std::regex_match(key, stock)) sum += std::atoll(value.c_str());
    std::smatch m;
    if (std::regex_match(key, m, position)) {
      const std::string other = (m[1] == "x" ? "y" : "x") + m[2].str();
      if (!rows.count(other)) return "the building " + m[2].str() + " has " + key + " without " + other;
    }
  }
  if (rows.count("slkho") && sum != num("slkho"))
    return "slkho is " + std::to_string(num("slkho")) + " but the stock counts add up to " + std::to_string(sum);
  return "";
}

// The store's record beside the save: purchases it completed, and those it was told are
// credited.
struct Ledger {
  std::set<std::string> completed, confirmed;
  std::set<std::string> pending() const {
    std::set<std::string> p;
    for (const auto& id : completed)
      if (!confirmed.count(id)) p.insert(id);
    return p;
  }
};
Ledger readLedger(const std::string& path) {
  Ledger l;
  std::ifstream in(path);
  std::string line;
  static const std::regex add("\\{\"add\":\"([^\"]+)\".*"), done("\\{\"done\":\"([^\"]+)\".*");
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, add)) l.completed.insert(m[1]);
    if (std::regex_match(line, m, done)) l.confirmed.insert(m[1]);
  }
  return l;
}

// What a purchase or a reward in flight may never come to; "" when nothing is wrong. After the
// kill (`settled` false): a purchase the store forgot is credited. After the next start: the
// store keeps nothing, everything it completed is credited, nothing owed is unpaid.
std::string lostPurchaseOrReward(const Ledger& l, const std::map<std::string, std::string>& rows, bool settled) {
  for (const auto& id : settled ? l.completed : l.confirmed)
    if (!rows.count("giaodich" + id)) return "the purchase " + id + " is not credited";
  if (!settled) return "";
  if (!l.pending().empty()) return "the store still holds " + *l.pending().begin();
  for (const char* owed : {"dangbayexp", "dangbayusd", "dangbaycoin"})
    if (rows.count(owed)) return std::string(owed) + " is still owed after a start";
  return "";
}

size_t movedAside(const fs::path& dir) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
  return n;
}

constexpr int kShards = 4;

class CrashHarness : public ::testing::TestWithParam<int> {};

TEST_P(CrashHarness, KilledAtRandomMomentsOfPlayTheSaveStaysWhole) {
  const char* runsText = std::getenv("FARMISLE_CRASH_RUNS");
  const char* seedText = std::getenv("FARMISLE_CRASH_SEED");
  const int shard = GetParam();
  const int total = runsText ? std::atoi(runsText) : 24;
  const int runs = total / kShards + (shard < total % kShards ? 1 : 0);
  std::mt19937_64 random((seedText ? std::strtoull(seedText, nullptr, 10) : 20261224) + 7919u * shard);

  fs::path dir =
      fs::temp_directory_path() / ("farmisle-crash-" + std::to_string(::getpid()) + "-" + std::to_string(shard));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string check = (dir / "check.fis").string(), err = (dir / "err.txt").string();
  std::ofstream(check) << "start\nwait 2\n";  // long enough to credit and confirm what the store holds
  constexpr int kLoops = 20;

  // How long one uninterrupted run takes: kills fall anywhere within it.
  const std::string timing = (dir / "timing.fis").string();
  std::ofstream(timing) << playScript(0, kLoops);
  const auto t0 = Clock::now();
  ASSERT_EQ(waitFor(launch(timing, (dir / "timing.db").string(), err)), 0) << readAll(err);
  const double runSeconds = std::chrono::duration<double>(Clock::now() - t0).count();

  int clean = 0, violations = 0, purchases = 0, lost = 0;
  const std::string reused = (dir / "reused.db").string();
  for (int run = 0; run < runs; ++run) {
    const bool fresh = run % 2 == 0;
    const std::string save = fresh ? (dir / ("new" + std::to_string(run) + ".db")).string() : reused;
    int trees = 0;
    if (!fresh) {
      std::string integrity;
      std::map<std::string, std::string> rows;
      if (fs::exists(save) && readSave(save, integrity, rows) && rows.count("sltrangtri0"))
        trees = std::atoi(rows["sltrangtri0"].c_str());
    }
    const std::string script = (dir / "play.fis").string();
    std::ofstream(script, std::ios::trunc) << playScript(trees, kLoops);
    const double wait = std::uniform_real_distribution<double>(0, runSeconds)(random);
    pid_t pid = launch(script, save, err);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    kill(pid, SIGKILL);
    waitFor(pid);

    std::string problem;
    const Ledger atKill = readLedger(save + "-store.json");
    if (fs::exists(save)) {
      std::string integrity;
      std::map<std::string, std::string> rows;
      if (!readSave(save, integrity, rows))
        problem = "cannot read the save";
      else if (integrity != "ok")
        problem = "integrity check: " + integrity;
      else
        problem = brokenInvariant(rows);
      if (problem.empty()) problem = lostPurchaseOrReward(atKill, rows, false);
    }
    if (!problem.empty()) {
      ++violations;
      ADD_FAILURE() << "run " << run << " killed after " << wait << " s: " << problem;
    }
    const size_t asideBefore = movedAside(dir);
    const int code = waitFor(launch(check, save, err));
    const bool started = code == 0 && movedAside(dir) == asideBefore;
    EXPECT_TRUE(started) << "run " << run << ": the game did not start cleanly (" << code << "): " << readAll(err);
    if (started && fs::exists(save)) {
      std::string integrity;
      std::map<std::string, std::string> rows;
      readSave(save, integrity, rows);
      Ledger settled = readLedger(save + "-store.json");
      settled.completed.insert(atKill.completed.begin(), atKill.completed.end());
      for (const auto& id : atKill.confirmed) settled.confirmed.insert(id);
      purchases += static_cast<int>(atKill.completed.size());
      const std::string after = lostPurchaseOrReward(settled, rows, true);
      if (!after.empty()) {
        ++lost;
        ADD_FAILURE() << "run " << run << " killed after " << wait << " s, then started: " << after;
        if (problem.empty()) problem = after;
      }
    }
    if (started && problem.empty()) ++clean;
  }
  const size_t aside = movedAside(dir);
  std::printf(
      "crash harness: %d runs, %d clean reopens, %d invariant violations, %zu files moved aside, "
      "%d purchases, %d lost or unpaid (one uninterrupted run: %.2f s)\n",
      runs, clean, violations, aside, purchases, lost, runSeconds);
  EXPECT_EQ(clean, runs);
  EXPECT_EQ(violations, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(aside, 0u);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashHarness, ::testing::Range(0, kShards));

}  // namespace
