// The window remembers itself: its size, position, full screen and the display it was on,
// kept in a small file beside the save (`<save>-window.json`, not in the save) and put back at
// the next start. A window that would open off every display opens centred on one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace farmisle {

struct WindowSettings {
  int x = 0, y = 0;       // the windowed position, in the desktop's coordinates
  int w = 1280, h = 720;  // the windowed size (kept while full screen)
  bool fullscreen = false;
  std::string display;   // the display's name
  int displayIndex = 0;  // and its place, for two displays of one name

  static constexpr int kMinW = 640, kMinH = 360;

  // Nothing when the file is missing or not one of ours (the window then opens as new).
  static std::optional<WindowSettings> load(const std::string& path);
  // Written whole under a temporary name, then renamed; false when it cannot be.
  bool save(const std::string& path) const;
};

struct DisplayArea {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;  // the usable area
};

struct WindowPlacement {
  int display = 0;  // index into the displays
  int x = 0, y = 0, w = 0, h = 0;
  bool centred = false;
  bool fullscreen = false;
};

// Where the window opens: the saved place when its title bar lies on a display, else centred
// on the saved display (found by name, then by index), else on the first; the size at least
// the minimum and at most the display's usable area. No saved settings: centred on the first.
WindowPlacement placeWindow(const std::optional<WindowSettings>& saved, const std::vector<DisplayArea>& displays,
                            int defaultW = 1280, int defaultH = 720);

}  // namespace farmisle
