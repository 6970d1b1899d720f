// The command line: every flag it takes is in --help, and moving an island runs on its own.
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace farmisle {
namespace {

// The strings are taken by value because parseArgs wants writable char pointers. The pointers are
// collected only after the program name is inserted, since that insert moves the strings.
bool parse(std::vector<std::string> args, AppOptions& o, std::string& error) {
  args.insert(args.begin(), "farmisle");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseArgs(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(AppOptions, EveryFlagParsesAndIsInTheHelp) {
  // Each row must be a command line that is accepted by itself, so a flag that needs a value
  // brings one along. A new flag is covered only once it has a row here.
  const std::vector<std::vector<std::string>> flags = {
      {"--headless", "--script", "f.fis"},
      {"--save", "s.db"},
      {"--lang", "vi"},
      {"--seed", "7"},
      {"--dev"},
      {"--frames", "3"},
      {"--content", "c"},
      {"--check-content"},
      {"--export", "x.db"},
      {"--import", "x.db"},
      {"--version"},
      {"--help"},
  };
  const std::string help = usageText();
  for (const auto& args : flags) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(parse(args, o, error)) << args[0] << ": " << error;
    for (const std::string& a : args) {
      // Values such as "f.fis" are skipped. The spaces around the flag make the help show it as a
      // whole word, not as the start of a longer one.
      if (a.rfind("--", 0) == 0) {
        EXPECT_NE(help.find(" " + a + " "), std::string::npos) << a << " is not in --help";
      }
    }
  }
  AppOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--export", "out.db", "--save", "s.db"}, o, error)) << error;
  EXPECT_EQ(o.exportFile, "out.db");
  EXPECT_EQ(o.savePath, "s.db");
}

TEST(AppOptions, MovingAnIslandRunsOnItsOwn) {
  // Refused in turn: both directions at once, a move with a played script, a move with the content
  // check, and a flag without its file.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--export", "a.db", "--import", "b.db"},
                                                                {"--import", "b.db", "--headless", "--script", "f"},
                                                                {"--export", "a.db", "--check-content"},
                                                                {"--export"}}) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(parse(args, o, error)) << args[0] << " " << args.back();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace farmisle
