// Background and foreground reports: each change told once, listeners that leave while being
// told.
#include "platform/app_lifecycle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace farmisle;

TEST(AppLifecycle, TellsEachChangeOnceAndSurvivesListenersLeavingMidway) {
  AppLifecycle life;
  std::vector<bool> a, b;
  Connection second;
  life.listen([&](bool bg) {
    a.push_back(bg);
    second.cut();  // the second listener leaves while the first is being told
  });
  second = life.listen([&](bool bg) { b.push_back(bg); });
  life.enterForeground();  // already in the foreground: nothing
  life.enterBackground();
  life.enterBackground();
  EXPECT_TRUE(life.inBackground());
  life.enterForeground();
  EXPECT_EQ(a, (std::vector<bool>{true, false}));
  EXPECT_TRUE(b.empty());
}
