// Where the window opens: its saved place on the display it was on, centred when that place
// is off every display, never smaller than the minimum nor larger than its display; and the
// settings file kept beside the save reads back what was written, a broken one ignored.
#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_dir.h"

namespace farmisle {
namespace {

// Checks placeWindow against a table of saved settings and display lists, then sends
// WindowSettings through save and load on a scratch file. Most placement cases share this pair of
// displays, which lie side by side: x from 0 to 1919 is on Left and x from 1920 is on Right, so a
// saved x of 2000 falls on the second.
const std::vector<DisplayArea> kTwo = {{"Left", 0, 0, 1920, 1050}, {"Right", 1920, 0, 2560, 1410}};

// Name and index are given separately, so a case can describe a display that has since gone from
// the list. The fullscreen flag keeps its default here.
WindowSettings at(int x, int y, int w, int h, const std::string& display, int index) {
  WindowSettings s;
  s.x = x, s.y = y, s.w = w, s.h = h, s.display = display, s.displayIndex = index;
  return s;
}

TEST(WindowPlace, TheSavedPlaceOrCentredOnTheDisplayItWasOn) {
  struct Case {
    const char* name;
    std::optional<WindowSettings> saved;
    std::vector<DisplayArea> displays;
    WindowPlacement want;
  };
  // A centred place is the display's origin plus half the room left over: 1000 x 600 on Right
  // gives x = 1920 + (2560 - 1000) / 2 = 2700 and y = (1410 - 600) / 2 = 405.
  const Case cases[] = {
      {"first start", std::nullopt, kTwo, {0, 320, 165, 1280, 720, true, false}},
      {"as it was", at(100, 80, 900, 500, "Left", 0), kTwo, {0, 100, 80, 900, 500, false, false}},
      {"on the second display", at(2000, 100, 1600, 900, "Right", 1), kTwo, {1, 2000, 100, 1600, 900, false, false}},
      {"off every display", at(9000, 9000, 1000, 600, "Right", 1), kTwo, {1, 2700, 405, 1000, 600, true, false}},
      {"title bar above the top", at(200, -300, 1000, 600, "Left", 0), kTwo, {0, 460, 225, 1000, 600, true, false}},
      {"its display is gone",
       at(2000, 100, 1600, 900, "Right", 1),
       {{"Left", 0, 0, 1920, 1050}},
       {0, 160, 75, 1600, 900, true, false}},
      {"displays changed places",
       at(2000, 100, 800, 600, "Left", 1),
       {{"Right", 0, 0, 1920, 1050}, {"Left", 1920, 0, 1920, 1050}},
       {1, 2000, 100, 800, 600, false, false}},
      {"too small", at(10, 10, 200, 100, "Left", 0), kTwo, {0, 10, 10, 640, 360, false, false}},
      {"larger than its display", at(0, 0, 5000, 3000, "Left", 0), kTwo, {0, 0, 0, 1920, 1050, false, false}},
      {"full screen",
       [] {
         // The windowed rectangle must come through unchanged beside the flag.
         auto s = at(100, 80, 900, 500, "Left", 0);
         s.fullscreen = true;
         return s;
       }(),
       kTwo,
       {0, 100, 80, 900, 500, false, true}},
  };
  for (const Case& c : cases) {
    const WindowPlacement p = placeWindow(c.saved, c.displays);
    EXPECT_EQ(p.display, c.want.display) << c.name;
    EXPECT_EQ(p.x, c.want.x) << c.name;
    EXPECT_EQ(p.y, c.want.y) << c.name;
    EXPECT_EQ(p.w, c.want.w) << c.name;
    EXPECT_EQ(p.h, c.want.h) << c.name;
    EXPECT_EQ(p.centred, c.want.centred) << c.name;
    EXPECT_EQ(p.fullscreen, c.want.fullscreen) << c.name;
  }
}

TEST(WindowPlace, TheSettingsFileReadsBackAndABrokenOneIsIgnored) {
  ScratchFolder dir;
  const std::string file = dir.file("save.db-window.json");
  EXPECT_FALSE(WindowSettings::load(file));
  // A negative x must survive the round trip.
  WindowSettings s = at(-1200, 40, 1000, 700, "Dell U2720Q", 1);
  s.fullscreen = true;
  ASSERT_TRUE(s.save(file));
  auto back = WindowSettings::load(file);
  // Stops the test here when nothing was loaded, since the lines below dereference the optional.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -1200);
  EXPECT_EQ(back->y, 40);
  EXPECT_EQ(back->w, 1000);
  EXPECT_EQ(back->h, 700);
  EXPECT_TRUE(back->fullscreen);
  EXPECT_EQ(back->display, "Dell U2720Q");
  EXPECT_EQ(back->displayIndex, 1);
  // In turn: empty, cut short, an array instead of an object, a width of the wrong type, an x too
  // big for an int, and no x at all.
  for (const char* broken : {"", "{", "[1, 2]", "{\"x\": 1, \"y\": 2, \"w\": \"wide\", \"h\": 4}",
                             "{\"x\": 1e300, \"y\": 2, \"w\": 3, \"h\": 4}", "{\"y\": 2, \"w\": 3, \"h\": 4}"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(file, std::ios::trunc) << broken;
    EXPECT_FALSE(WindowSettings::load(file)) << broken;
  }
}

}  // namespace
}  // namespace farmisle
