// The save's format: an old save runs the steps from its own format on, once, in order; a new
// game and a loaded save both end at the current format; a save from a newer game is kept.
#include "core/save_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/store/memory_store.h"

using namespace farmisle;

namespace {

std::vector<std::string>* ran = nullptr;
void step0(SaveStore& s) { ran->push_back("0:" + std::to_string(s.getInt(keys::saveformat))); }
void step1(SaveStore&) { ran->push_back("1"); }
void step2(SaveStore& s) {
  ran->push_back("2");
  s.setInt("renamed", s.getInt("old"));
}
constexpr SaveMigration kSteps[] = {step0, step1, step2};

}  // namespace

TEST(SaveFormat, OlderSavesRunTheirRemainingStepsOnceAndNewerOnesAreKept) {
  struct Case {
    const char* name;
    int stored;  // -1: no key (a save from before the format was kept)
    std::vector<std::string> steps;
    int after;
  } cases[] = {
      {"no key", -1, {"0:0", "1", "2"}, 3},
      {"format 1", 1, {"1", "2"}, 3},
      {"current", 3, {}, 3},
      {"newer game", 7, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    store.setInt("old", 42);
    if (c.stored >= 0) store.setInt(keys::saveformat, c.stored);
    std::vector<std::string> log;
    ran = &log;
    migrateSave(store, kSteps);
    migrateSave(store, kSteps);  // a second load changes nothing
    ran = nullptr;
    EXPECT_EQ(log, c.steps);
    EXPECT_EQ(store.getInt(keys::saveformat), c.after);
    EXPECT_EQ(store.hasKey("renamed"), !c.steps.empty());
  }
}

TEST(SaveFormat, TheGameWritesItsOwnFormat) {
  MemoryStore store;
  stampSaveFormat(store);
  EXPECT_EQ(store.getInt(keys::saveformat), saveFormat());
  MemoryStore old;
  old.setInt(keys::level, 3);
  migrateSave(old);
  EXPECT_EQ(old.getInt(keys::saveformat), saveFormat());
  EXPECT_GE(saveFormat(), 1);
}
