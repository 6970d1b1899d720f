// Default save location from the environment.
#include "platform/store/save_path.h"

#include <gtest/gtest.h>

namespace farmisle {
namespace {

// A null pointer stands for an unset variable. An empty or relative XDG path counts as unset and
// falls back to HOME, and a trailing slash is not doubled. With neither usable there is no path at
// all.
TEST(DefaultSavePath, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"/data", "/home/an", "/data/farmisle/save.db"},
      {"/data/", "/home/an", "/data/farmisle/save.db"},
      {nullptr, "/home/an", "/home/an/.local/share/farmisle/save.db"},
      {"", "/home/an", "/home/an/.local/share/farmisle/save.db"},
      {"relative/dir", "/home/an", "/home/an/.local/share/farmisle/save.db"},
      {"/data", nullptr, "/data/farmisle/save.db"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // Null is replaced before the string is built, since constructing a std::string from a null
    // pointer is undefined.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(defaultSavePath(c.xdg, c.home), c.expected);
  }
}

}  // namespace
}  // namespace farmisle
