// The automation driver as a test writer meets it: commands, errors with their line, values
// printed by type, and the program's answers to a bad save or script.
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/follow_command.h"
#include "core/tutorial.h"
#include "platform/store/memory_store.h"

using namespace farmisle;
namespace fs = std::filesystem;

namespace {

// Members are built in this order and the later ones are given the earlier ones: the host takes
// the clock, the device and the content, and the driver takes the host and the output stream.
// Moving one above what it uses would hand over an object not yet built.
struct Driver : ::testing::Test {
  FakeDeviceClock clock{makeLocalTime(2026, 6, 1, 8, 0, 0)};
  FixedDevice device;
  std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(FARMISLE_CONTENT_DIR));
  GameHost host{std::make_unique<MemoryStore>(), content, clock, device, GameOptions{3}};
  std::ostringstream out;
  ScriptDriver driver{host, clock, device, out};

  // Each call reads a new stream, so line numbers start at 1 again, but the host lives on: a game
  // started by one call is still running in the next.
  int run(const std::string& script, std::string& error) {
    std::istringstream in(script);
    return driver.run(in, error);
  }
};

struct BinaryRun {
  int code;
  std::string out, err;
};

// Runs the built program through the shell and collects what it printed from two files. The folder
// is named by process id and reused, so each call overwrites the last one's files; args reach the
// shell as they stand and are split at spaces.
BinaryRun runBinary(const std::string& args) {
  fs::path dir = fs::temp_directory_path() / ("farmisle_bin_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string cmd =
      std::string(FARMISLE_BINARY) + " " + args + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
  int status = std::system(cmd.c_str());
  auto slurp = [](const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  // system returns a wait status rather than the exit code: on Linux an exit with 2 comes back as
  // 512, and WEXITSTATUS turns it into 2 again.
  return {WEXITSTATUS(status), slurp(dir / "out"), slurp(dir / "err")};
}

}  // namespace

TEST_F(Driver, PrintsValuesByTypeAndPrefix) {
  std::string error;
  // The last line shows that a script can also expect a key to be absent, by the same <missing>
  // that key prints.
  ASSERT_EQ(run("start\n"
                "set fl 1.5\n"
                "set whole 2.0\n"
                "set s \"hello world\"\n"
                "key fl\nkey whole\nkey s\nkey nothing\n"
                "keys slvpoto1\n"
                "expect nothing <missing>\n",
                error),
            0)
      << error;
  std::string o = out.str();
  EXPECT_NE(o.find("fl=1.5\n"), std::string::npos);
  EXPECT_NE(o.find("whole=2\n"), std::string::npos);
  EXPECT_NE(o.find("s=hello world\n"), std::string::npos);
  EXPECT_NE(o.find("nothing=<missing>\n"), std::string::npos);
  // Sorted, prefix only.
  EXPECT_NE(o.find("slvpoto1=2\nslvpoto10=2\nslvpoto11=2\n"), std::string::npos);
  // slvpoto10 and slvpoto11 begin with the prefix slvpoto1, but slvpoto2 does not.
  EXPECT_EQ(o.find("slvpoto2="), std::string::npos);
}

TEST_F(Driver, FailuresNameTheLine) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"start\n# comment\n\nexpect usd 1\n", "line 4: expected usd=1, got usd=2000"},
      {"start\nfrobnicate\n", "line 2: unknown command frobnicate"},
      {"start\ntap NoSuchThing\n", "line 2: no object NoSuchThing"},
      {"wait 1\n", "line 1: the game is not started"},
      {"clock 2026-02-30 10:00:00\n", "line 1: bad date and time"},
      {"start\nset k \"open\n", "line 2: unclosed quote"},
      // Times the clock cannot hold are refused, not taken for no time at all.
      {"start\nwait 40000000\n", "line 2: wait takes seconds, up to"},
      {"start\nclose 1e308\n", "line 2: close takes seconds, up to"},
      {"start\nhold nhadacbiet00 1e12\n", "line 2: hold takes seconds, up to"},
  };
  for (auto& c : cases) {
    std::string error;
    host.close();
    EXPECT_EQ(run(c.script, error), 1) << c.script;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(Driver, HiddenObjectsCannotBeTapped) {
  std::string error;
  ASSERT_EQ(run("start\n", error), 0);
  Node* plot = host.game().scene().find("nhadacbiet00");
  ASSERT_NE(plot, nullptr);
  // The node stays in the scene and is only switched off, so the tap must fail as hidden and not
  // as an unknown object.
  plot->setActive(false);
  EXPECT_EQ(run("tap nhadacbiet00\n", error), 1);
  EXPECT_NE(error.find("hidden"), std::string::npos) << error;
}

TEST_F(Driver, CloseLetsDeviceTimePass) {
  std::string error;
  // 3600 seconds take the clock from 08:00 to 09:00.
  ASSERT_EQ(run("clock 2026-06-01 08:00:00\nstart\nclose 3600\n", error), 0) << error;
  LocalTime t = clock.now();
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 0);
}

// `follow` does what the tour's hand shows; with no hand it waits half a minute of game time
// and then fails naming the step, and once the tour is over it does nothing and says so.
TEST_F(Driver, FollowWaitsHalfAMinuteForAHandThenFailsAndSaysWhenTheTourIsOver) {
  addFollowCommand(driver, host, out);
  std::string error;
  ASSERT_EQ(run("clock 2026-06-01 08:00:00\nstart\nfollow\n", error), 0) << error;
  EXPECT_NE(out.str().find("follow: tap btnShop\n"), std::string::npos) << out.str();
  host.game().the<Tutorial>()->removeHand();  // as if step 2 waited for something
  EXPECT_EQ(run("follow\n", error), 1);
  EXPECT_NE(error.find("no hand shown for 30 s at step 2"), std::string::npos) << error;
  LocalTime t = clock.now();
  // The minute must still be 08:00 and the second between 30 and 39, so the wait runs on the
  // game's clock and ends soon after its limit.
  EXPECT_EQ(t.hour * 60 + t.minute, 8 * 60);
  EXPECT_GE(t.second, 30);
  EXPECT_LT(t.second, 40);
  // Emptied so that the last check can compare the whole output, not just search it.
  out.str("");
  // Without the saved key huongdan, follow takes the tour as over, and that counts as success.
  ASSERT_EQ(run("delete huongdan\nfollow\n", error), 0) << error;
  EXPECT_EQ(out.str(), "follow: the tour is over\n");
}

TEST(Program, BadSavesAndScripts) {
  fs::path dir = fs::temp_directory_path() / ("farmisle_prog_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path script = dir / "s.fis";
  std::ofstream(script) << "start\nexpect level 1\n";

  // Not a database: moved aside, a new game starts.
  fs::path save = dir / "save.db";
  std::ofstream(save) << "this is not a database, just some text that is long enough to look like a file";
  BinaryRun r = runBinary("--headless --script " + script.string() + " --save " + save.string());
  EXPECT_EQ(r.code, 0) << r.err;
  bool moved = false;
  for (auto& e : fs::directory_iterator(dir)) moved |= e.path().filename().string().starts_with("save.db.corrupt-");
  EXPECT_TRUE(moved);

  // A folder that cannot exist (its parent is a file): one message, exit 2.
  fs::path blocked = dir / "file";
  std::ofstream(blocked) << "x";
  r = runBinary("--headless --script " + script.string() + " --save " + (blocked / "save.db").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(r.err.empty());

  r = runBinary("--headless --script " + (dir / "missing.fis").string() + " --save " + save.string());
  EXPECT_EQ(r.code, 2);
  r = runBinary("--headless --script " + script.string() + " --save ''");
  EXPECT_EQ(r.code, 2) << "an empty path is not the player's own save";
  r = runBinary("--bogus");
  EXPECT_EQ(r.code, 2);
  r = runBinary("--help");
  EXPECT_NE(r.out.find("--content DIR"), std::string::npos);
  r = runBinary("--version");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("farmisle"), std::string::npos);
  fs::remove_all(dir);
}

namespace {

// Runs the program with its save on a disk of its own of `kb` kilobytes (a tmpfs mounted in a
// namespace of the test's own), after filling `fill` kilobytes of it. Null when this machine
// gives no way to mount one.
std::optional<BinaryRun> onSmallDisk(int kb, int fill, const std::string& script) {
  if (std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") != 0) return std::nullopt;
  fs::path dir = fs::temp_directory_path() / ("farmisle_disk_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "disk");
  std::ofstream(dir / "s.fis") << script;
  const std::string disk = (dir / "disk").string();
  std::string inner = "mount -t tmpfs -o size=" + std::to_string(kb) + "k tmpfs " + disk + " || exit 125; ";
  if (fill > 0) inner += "head -c " + std::to_string(fill * 1024) + " /dev/zero > " + disk + "/fill 2>/dev/null; ";
  inner += "exec " + std::string(FARMISLE_BINARY) + " --headless --script " + (dir / "s.fis").string() + " --save " +
           disk + "/save.db";
  const std::string cmd = "unshare --user --map-root-user --mount sh -c '" + inner + "' >" + (dir / "out").string() +
                          " 2>" + (dir / "err").string();
  const int status = std::system(cmd.c_str());
  auto slurp = [](const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  BinaryRun r{WEXITSTATUS(status), slurp(dir / "out"), slurp(dir / "err")};
  fs::remove_all(dir);
  if (r.code == 125) return std::nullopt;
  return r;
}

}  // namespace

// A disk of one megabyte: twenty minutes of play keep saving (the log stays a few hundred
// kilobytes), and a disk with no room at all says so at the start.
TEST(Program, ASmallDiskKeepsSavingAndAFullOneSaysSo) {
  auto played = onSmallDisk(1024, 0, "clock 2026-04-02 10:00:00\nstart\nwait 1200\nexpect level 1\n");
  if (!played) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(played->code, 0) << played->err;
  auto full = onSmallDisk(64, 4096, "start\n");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->code, 2) << full->err;
  EXPECT_NE(full->err.find("disk full"), std::string::npos) << full->err;
}
