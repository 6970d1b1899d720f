/*
 * Keeps the window's place in a JSON file and works out from it where the next window opens. load
 * turns the file into settings or nothing, save writes them back, and placeWindow fits what load
 * gave to the displays present now. Saved numbers are only range-checked on reading; fitting them
 * to a display is left to placeWindow, which needs the display list but makes no window calls
 * itself.
 */
#include "app/window_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace farmisle {

namespace {

// How much of the title bar must lie on a display for the window to be reachable there.
constexpr int kTitleBar = 32;
constexpr int kGrip = 96;

// The strip must fit on the display in height, but in width kGrip pixels are enough, or the whole
// window if it is narrower. On a display from 0 to 1920, a window 1280 wide at x -1100 shows 180
// pixels and passes; at x -1200 it shows 80 and fails.
bool titleBarOn(const DisplayArea& d, int x, int y, int w) {
  const int left = std::max(x, d.x), right = std::min(x + w, d.x + d.w);
  return right - left >= std::min(kGrip, w) && y >= d.y && y + kTitleBar <= d.y + d.h;
}

}  // namespace

std::optional<WindowSettings> WindowSettings::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which is not an object, so the next
  // check covers it too.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  WindowSettings s;
  auto number = [&](const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    // The bound makes the cast to int lossless and keeps sums such as x + w far from overflow.
    if (v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
  };
  if (!number("x", s.x) || !number("y", s.y) || !number("w", s.w) || !number("h", s.h)) return std::nullopt;
  // The result is ignored: without a usable index the default 0 stays, whereas the four numbers
  // above are required.
  number("displayIndex", s.displayIndex);
  if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) s.fullscreen = it->get<bool>();
  if (auto it = j.find("display"); it != j.end() && it->is_string()) s.display = it->get<std::string>();
  return s;
}

bool WindowSettings::save(const std::string& path) const {
  const nlohmann::json j = {{"x", x},
                            {"y", y},
                            {"w", w},
                            {"h", h},
                            {"fullscreen", fullscreen},
                            {"display", display},
                            {"displayIndex", displayIndex}};
  const std::string made = path + ".new";
  {
    // The inner block closes the file before the rename, so its buffered text is written out by
    // then.
    std::ofstream out(made, std::ios::trunc);
    if (!(out << j.dump(2) << "\n")) return false;
  }
  std::error_code ec;
  std::filesystem::rename(made, path, ec);
  if (ec) std::filesystem::remove(made, ec);
  return !ec;
}

WindowPlacement placeWindow(const std::optional<WindowSettings>& saved, const std::vector<DisplayArea>& displays,
                            int defaultW, int defaultH) {
  WindowPlacement p;
  p.w = saved ? saved->w : defaultW;
  p.h = saved ? saved->h : defaultH;
  p.fullscreen = saved && saved->fullscreen;
  if (displays.empty()) {
    p.w = std::max(p.w, WindowSettings::kMinW);
    p.h = std::max(p.h, WindowSettings::kMinH);
    p.centred = true;
    return p;
  }
  // The saved display: by name (displays change places), else by place.
  int home = 0;
  if (saved) {
    int byIndex = -1, byName = -1;
    for (int i = 0; i < static_cast<int>(displays.size()); ++i) {
      if (displays[static_cast<size_t>(i)].name == saved->display) {
        // The first display of that name is taken, unless a later one also has the saved index.
        // With displays A, B, B and a saved B at index 2, byName is first 1, then 2.
        if (byName < 0 || i == saved->displayIndex) byName = i;
      }
      if (i == saved->displayIndex) byIndex = i;
    }
    home = byName >= 0 ? byName : byIndex >= 0 ? byIndex : 0;
  }
  const DisplayArea& d = displays[static_cast<size_t>(home)];
  p.display = home;
  // The upper bound is raised to the minimum because std::clamp needs low <= high: a display 600
  // wide still gives a window 640 wide.
  p.w = std::clamp(p.w, WindowSettings::kMinW, std::max(WindowSettings::kMinW, d.w));
  p.h = std::clamp(p.h, WindowSettings::kMinH, std::max(WindowSettings::kMinH, d.h));
  if (saved) {
    for (int i = 0; i < static_cast<int>(displays.size()); ++i) {
      if (titleBarOn(displays[static_cast<size_t>(i)], saved->x, saved->y, p.w)) {
        p.display = i;
        p.x = saved->x;
        p.y = saved->y;
        return p;
      }
    }
  }
  p.centred = true;
  // Adding d.x puts the window on its own display: 1280 wide on a 1920 display that starts at 1920
  // gives x 2240.
  p.x = d.x + (d.w - p.w) / 2;
  p.y = d.y + (d.h - p.h) / 2;
  return p;
}

}  // namespace farmisle
