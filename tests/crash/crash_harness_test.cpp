// Crash consistency of the real game: the binary plays a write-heavy script (planting,
// finishing with gold, harvesting, selling, upgrading the warehouse, buying and placing
// buildings, over and over), is killed with SIGKILL at a random moment, and its save is then
// checked: SQLite's integrity check passes, the game starts on it without moving anything
// aside, the warehouse load `slkho` equals the sum of every stock count, money and gold are
// never negative, and every placed building has both its position keys. Half the runs start
// from a new save, half go on with the save the last run left.
//
// Each round opens with its payments: the script puts gold, money, experience and the stock at
// known values and a known order on one of two huts, then takes the day's gift, buys a gold
// pack and delivers the order, and waits for every fly-in to land. A kill inside them (marked
// by the key `harnessround`) is checked against those values: at the kill, what the save holds
// plus what it owes in flight is exactly what was paid so far (the gift once claimed, the pack
// once its transaction's key is in, the order's money and experience once it left the board,
// its goods taken with it); after the next start, exactly what the store and the board
// completed, nothing twice and nothing lost. Outside them, every purchase the store was told is
// credited is in the save, and after the next start nothing is left with the store, every
// purchase it completed is credited (once: by its transaction's key) and nothing owed is unpaid.
//
// FARMISLE_CRASH_RUNS sets the number of kills (default 24; ./scripts/soak runs 1,000), and
// FARMISLE_CRASH_SEED the random moments. The kills are shared by four shards, each with its
// own seed and folder, so the suite runs them side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// A round's payments, as the script sets them up: the balances it starts from, the day's gift
// (gold), the pack bought (`coin_purchase_100`), and the order one of the two huts holds (corn,
// `slnongsan1`, of which the warehouse holds kCorn and nothing else).
constexpr int32_t kCoin = 1000000, kUsd = 100000000, kExp = 1000;
constexpr int32_t kGift = 5, kPack = 100;
constexpr int32_t kCorn = 5, kOrderCorn = 3, kOrderMoney = 777, kOrderExp = 9;
const char* const kHuts[] = {"nhadan00", "nhadan01"};
const char* const kMarker = "harnessround";  // run * kRounds + round, inside a round's payments
constexpr int kRounds = 12;

std::string orderOf(const std::string& hut) {
  std::string s;
  for (const auto& [key, value] : {std::pair<const char*, int>{"sldh", 1},
                                   {"loaidh0", 0},
                                   {"idvp0", 1},
                                   {"slvp0", kOrderCorn},
                                   {"money", kOrderMoney},
                                   {"exp", kOrderExp}})
    s += "set " + std::string(key) + hut + " " + std::to_string(value) + "\n";
  return s;
}

// The script: a player past the tour with plenty to spend, two huts with orders and empty plots,
// then kRounds rounds of play that place a tree each. `stock` names every stock count, all set to
// nought but the corn at each round's payments; `trees` the keys of the trees a reused save
// holds, which are taken away.
std::string playScript(int run, const std::vector<std::string>& stock, const std::vector<std::string>& trees) {
  std::string s =
      "clock 2026-04-02 10:00:00\nstart\ndelete huongdan\nset tutorial_start \"false\"\n"
      "set ngaynhanqua 2026092\nset usd 100000000\nset coin 1000000\nset level 10\n"
      "set kinhnghiemmax 100000000\nset sodanmax 100000\nset slnhadan0 2\n"
      "set xnhadan00 11.0\nset ynhadan00 -15.0\nset hoanthanhxaynhadan00 1\n"
      "set xnhadan01 8.0\nset ynhadan01 -12.0\nset hoanthanhxaynhadan01 1\n";
  // A reused save may have been killed with its plots sown: they start empty. Its trees go, and
  // are placed afresh on the same cells as on a new save, so they never grow to cover the huts
  // and plots the script taps.
  for (const std::string& key : trees) s += "delete " + key + "\n";
  s += orderOf(kHuts[0]) + orderOf(kHuts[1]) +
       "delete idcaynhadacbiet00\ndelete idcaynhadacbiet01\nset sltrangtri0 0\ndelete " + kMarker +
       "\nrestart\nwait 1\n";
  for (int i = 0; i < kRounds; ++i) {
    const Day d = dayOf(i % 27);
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock 2026-04-%02d 10:00:00\n", d.date);
    const std::string cell = std::to_string(d.cell), hut = kHuts[i % 2];
    // The payments, in one frame with the marker, once the last round's fly-ins have landed.
    // Each hut's next order comes 10 to 20 s after a delivery, before its turn two rounds on.
    s += std::string(clock) + "wait 3\n";
    for (const std::string& key : stock)
      s += "set " + key + (key == "slnongsan1" ? " " + std::to_string(kCorn) + "\n" : " 0\n");
    s += "set slkho " + std::to_string(kCorn) + "\nset coin " + std::to_string(kCoin) + "\nset usd " +
         std::to_string(kUsd) + "\nset kinhnghiem " + std::to_string(kExp) + "\n" + orderOf(hut) + "set " + kMarker +
         " " + std::to_string(run * kRounds + i) + "\n";
    // The day's gift: gold, taken and in the air; a gold pack bought; the order delivered.
    s += "set ngaythuhai " + std::to_string(d.monday) + "\nset loaiquatang" + cell + " 2\nset slquatang" + cell + " " +
         std::to_string(kGift) + "\nclick rewardButtons/btnDaiLyGift\nclick DaiLyGift/window/content/nhanQua" +
         d.weekday +
         "\nwait 0.3\nclick rewardButtons/btnPurchase\n"
         "click In_App_Purchase/popup/pack_coin_purchase_100/coin_purchase_100\nclick StoreSheet/card/btnBuy\n"
         "wait 1.2\nclick In_App_Purchase/success/OnCloseButtonClick\nwait 0.2\n"
         "tap " +
         hut + "\nwait 0.5\nclick DialogDonHang/DuHang/giaoHang\nwait 3.5\n";
    // Played straight through, the round paid exactly this.
    s += "expect coin " + std::to_string(kCoin + kGift + kPack) + "\nexpect usd " + std::to_string(kUsd + kOrderMoney) +
         "\nexpect kinhnghiem " + std::to_string(kExp + kOrderExp) + "\nexpect slnongsan1 " +
         std::to_string(kCorn - kOrderCorn) + "\ndelete " + kMarker + "\n";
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
         buildingName(i) + "\nclick DialogMove/btnYes\nwait 0.2\n";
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

// The store's record beside the save: purchases it completed (in the order it did), and those
// it was told are credited.
struct Ledger {
  std::vector<std::string> added;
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
    if (std::regex_match(line, m, add) && l.completed.insert(m[1]).second) l.added.push_back(m[1]);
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

// How one kind of payment fared in the kills that fell after it was made: `runs` such kills,
// `clean` of them paid exactly once, `lost` paid too little, `twice` too much.
struct Tally {
  int runs = 0, clean = 0, lost = 0, twice = 0;
  // One kill's payment: by how many times its amount the save is off (0 when it is right).
  void count(int off) {
    ++runs;
    if (off == 0) ++clean;
    if (off < 0) ++lost;
    if (off > 0) ++twice;
  }
};

// A kill inside a round's payments: how the save stands against the round's set-up values.
// `offGift`, `offPack` and `offOrder` say by how many times each payment's amount it is off;
// `problem` describes any fault, "" when there is none.
struct Payments {
  bool claimed = false, bought = false, delivered = false;
  int offGift = 0, offPack = 0, offOrder = 0;
  std::string problem;
};

// At the kill (`settled` false) the amounts in flight count as paid. `packs` is the number of
// packs the gold must hold since the round's payments began: at the kill, the round's own once
// its transaction's key is in the save; after the next start, every one the store completed
// since (the save may have been written a few frames behind the game, and the store delivers
// what the game bought in them).
Payments checkPayments(const std::map<std::string, std::string>& rows, int round, int packs, bool settled) {
  auto num = [&](const std::string& k) { return rows.count(k) ? std::atoll(rows.at(k).c_str()) : 0LL; };
  Payments p;
  const Day d = dayOf(round % 27);
  const std::string hut = kHuts[round % 2];
  p.claimed = num("ngaynhanqua") == 2026000 + 90 + d.date;  // 2026's day of the year, April the 1st being 91
  p.bought = packs > 0;
  p.delivered = !rows.count("sldh" + hut);
  const long long coin = num("coin") + num("dangbaycoin") - kCoin - (p.claimed ? kGift : 0) - int64_t{packs} * kPack;
  const long long usd = num("usd") + num("dangbayusd") - kUsd - (p.delivered ? kOrderMoney : 0);
  const long long exp = num("kinhnghiem") + num("dangbayexp") - kExp - (p.delivered ? kOrderExp : 0);
  const long long corn = num("slnongsan1") - kCorn + (p.delivered ? kOrderCorn : 0);
  // Gold takes the gift and the pack: a difference is split into whole packs and whole gifts.
  p.offPack = static_cast<int>(std::llround(static_cast<double>(coin) / kPack));
  p.offGift = static_cast<int>((coin - int64_t{p.offPack} * kPack) / kGift);
  p.offOrder = usd % kOrderMoney == 0 ? static_cast<int>(usd / kOrderMoney) : (usd < 0 ? -1 : 1);
  const std::string when = settled ? " after the next start" : " at the kill";
  auto note = [&](const std::string& what) {
    if (p.problem.empty()) p.problem = what + when;
  };
  if (coin != int64_t{p.offPack} * kPack + int64_t{p.offGift} * kGift) {
    note("gold is off by " + std::to_string(coin));
    if (!p.offGift && !p.offPack) p.offGift = coin < 0 ? -1 : 1;
  }
  if (p.offGift) note("the gift (claimed: " + std::to_string(p.claimed) + ") is off by " + std::to_string(p.offGift));
  if (p.offPack) note("the packs (" + std::to_string(packs) + ") are off by " + std::to_string(p.offPack));
  if (usd) note("the order's money (delivered: " + std::to_string(p.delivered) + ") is off by " + std::to_string(usd));
  if (exp) {
    note("the order's experience is off by " + std::to_string(exp));
    if (!p.offOrder) p.offOrder = exp < 0 ? -1 : 1;
  }
  if (corn) {
    note("the order's goods are off by " + std::to_string(corn));
    if (!p.offOrder) p.offOrder = corn < 0 ? -1 : 1;
  }
  return p;
}

// The balances a failure is read against.
std::string balances(const std::map<std::string, std::string>& rows) {
  std::string out;
  for (const char* key : {kMarker, "coin", "dangbaycoin", "usd", "dangbayusd", "kinhnghiem", "dangbayexp", "slnongsan1",
                          "ngaynhanqua", "sldhnhadan00", "sldhnhadan01"})
    out += std::string(out.empty() ? "" : " ") + key + "=" + (rows.count(key) ? rows.at(key) : "-");
  return out;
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

  // Every stock count a save holds, from a new one.
  std::vector<std::string> stock;
  {
    const std::string probe = (dir / "probe.db").string();
    ASSERT_EQ(waitFor(launch(check, probe, err)), 0) << readAll(err);
    std::string integrity;
    std::map<std::string, std::string> rows;
    ASSERT_TRUE(readSave(probe, integrity, rows));
    static const std::regex counts("(slnongsan|slvp|slvpoto|slvpthuyen)[0-9]+");
    for (const auto& [key, value] : rows)
      if (std::regex_match(key, counts)) stock.push_back(key);
    ASSERT_TRUE(std::count(stock.begin(), stock.end(), "slnongsan1"));
  }

  // How long one uninterrupted run takes: kills fall anywhere within it. It also checks that
  // each round's payments add up when nothing is killed.
  const std::string timing = (dir / "timing.fis").string();
  std::ofstream(timing) << playScript(0, stock, {});
  const auto t0 = Clock::now();
  ASSERT_EQ(waitFor(launch(timing, (dir / "timing.db").string(), err)), 0) << readAll(err);
  const double runSeconds = std::chrono::duration<double>(Clock::now() - t0).count();

  int clean = 0, violations = 0, purchases = 0, lost = 0;
  Tally packs, gifts, orders;
  const std::string reused = (dir / "reused.db").string();
  for (int run = 0; run < runs; ++run) {
    const bool fresh = run % 2 == 0;
    const std::string save = fresh ? (dir / ("new" + std::to_string(run) + ".db")).string() : reused;
    std::vector<std::string> trees;
    if (!fresh && fs::exists(save)) {
      std::string integrity;
      std::map<std::string, std::string> rows;
      static const std::regex tree(".+trangtri0(?:[0-9]|_[0-9]+)");
      if (readSave(save, integrity, rows))
        for (const auto& [key, value] : rows)
          if (std::regex_match(key, tree)) trees.push_back(key);
    }
    const Ledger before = readLedger(save + "-store.json");
    const std::string script = (dir / "play.fis").string();
    std::ofstream(script, std::ios::trunc) << playScript(run, stock, trees);
    const double wait = std::uniform_real_distribution<double>(0, runSeconds)(random);
    pid_t pid = launch(script, save, err);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    kill(pid, SIGKILL);
    const int ended = waitFor(pid);
    // A run that ended by itself before the kill must have played its script through.
    EXPECT_TRUE(ended == 128 + SIGKILL || ended == 0)
        << "run " << run << " ended with " << ended << ": " << readAll(err);

    std::string problem;
    const Ledger atKill = readLedger(save + "-store.json");
    // The kill's round, when it fell inside a round's payments, and that round's purchase.
    int round = -1;
    std::vector<std::string> made;
    std::map<std::string, std::string> rows;
    if (fs::exists(save)) {
      std::string integrity;
      if (!readSave(save, integrity, rows))
        problem = "cannot read the save";
      else if (integrity != "ok")
        problem = "integrity check: " + integrity;
      else
        problem = brokenInvariant(rows);
      if (problem.empty()) problem = lostPurchaseOrReward(atKill, rows, false);
      if (rows.count(kMarker) && std::atoi(rows[kMarker].c_str()) / kRounds == run) {
        round = std::atoi(rows[kMarker].c_str()) % kRounds;
        for (const auto& id : atKill.added)
          if (!before.completed.count(id)) made.push_back(id);
      }
    }
    Payments paid;
    if (round >= 0 && problem.empty()) {
      const bool credited =
          static_cast<int>(made.size()) > round && rows.count("giaodich" + made[static_cast<size_t>(round)]);
      paid = checkPayments(rows, round, credited ? 1 : 0, false);
      problem = paid.problem;
    }
    if (!problem.empty()) {
      ++violations;
      ADD_FAILURE() << "run " << run << " killed after " << wait << " s: " << problem << " (" << balances(rows) << ")";
    }
    const size_t asideBefore = movedAside(dir);
    const int code = waitFor(launch(check, save, err));
    const bool started = code == 0 && movedAside(dir) == asideBefore;
    EXPECT_TRUE(started) << "run " << run << ": the game did not start cleanly (" << code << "): " << readAll(err);
    if (started && fs::exists(save)) {
      std::string integrity;
      rows.clear();
      readSave(save, integrity, rows);
      Ledger settled = readLedger(save + "-store.json");
      settled.completed.insert(atKill.completed.begin(), atKill.completed.end());
      for (const auto& id : atKill.confirmed) settled.confirmed.insert(id);
      purchases += static_cast<int>(atKill.completed.size());
      std::string after = lostPurchaseOrReward(settled, rows, true);
      if (!after.empty()) ++lost;
      if (round >= 0) {
        const Payments settledPaid =
            checkPayments(rows, round, std::max(0, static_cast<int>(made.size()) - round), true);
        if (after.empty()) after = settledPaid.problem;
        // A fault at the kill or after the start counts once, as the first one seen.
        auto worst = [](int a, int b) { return a != 0 ? a : b; };
        if (paid.claimed || settledPaid.claimed) gifts.count(worst(paid.offGift, settledPaid.offGift));
        if (settledPaid.bought) packs.count(worst(paid.offPack, settledPaid.offPack));
        if (paid.delivered || settledPaid.delivered) orders.count(worst(paid.offOrder, settledPaid.offOrder));
      }
      if (!after.empty()) {
        ADD_FAILURE() << "run " << run << " killed after " << wait << " s, then started: " << after << " ("
                      << balances(rows) << "; " << made.size() << " purchases made in the run, round " << round << ")";
        if (problem.empty()) problem = after;
      }
    }
    if (started && problem.empty()) ++clean;
  }
  const size_t aside = movedAside(dir);
  auto figures = [](const char* what, const Tally& t, const char* twice) {
    return std::string(what) + " " + std::to_string(t.runs) + " runs, " + std::to_string(t.clean) + " clean, " +
           std::to_string(t.lost) + " lost, " + std::to_string(t.twice) + " " + twice;
  };
  std::printf(
      "crash harness: %d runs, %d clean reopens, %d invariant violations, %zu files moved aside; %s; %s; %s; "
      "%d purchases, %d lost or unpaid (one uninterrupted run: %.2f s)\n",
      runs, clean, violations, aside, figures("purchase", packs, "credited twice").c_str(),
      figures("gift", gifts, "paid twice").c_str(), figures("order", orders, "paid twice").c_str(), purchases, lost,
      runSeconds);
  EXPECT_EQ(clean, runs);
  EXPECT_EQ(violations, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(aside, 0u);
  for (const Tally* t : {&packs, &gifts, &orders}) EXPECT_EQ(t->clean, t->runs);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashHarness, ::testing::Range(0, kShards));

}  // namespace
