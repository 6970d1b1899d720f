/*
 * Runs text lines as actions on a hosted game. A line is split into words, the first word picks a
 * handler from commands_, and the handler gets the rest as arguments. Handlers find their targets
 * with resolve or resolvePoint and let time pass through runFrames, which moves the clock and the
 * game by the same step. A failure travels back as false with a reason, and run adds the line's
 * number and stops there.
 */
#include "app/script_driver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "core/manager.h"
#include "platform/store/sqlite_store.h"

namespace farmisle {

std::string shortestFloat(float v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the string ends at p.
  return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

ScriptDriver::ScriptDriver(GameHost& host, FakeDeviceClock& clock, FixedDevice& device, std::ostream& out)
    : host_(host), clock_(clock), device_(device), out_(out) {
  addSessionCommands();
  addSaveCommands();
  addInputCommands();
  addInspectCommands();
}

bool ScriptDriver::needGame(std::string& error) {
  if (host_.running()) return true;
  error = "the game is not started (use start or boot first)";
  return false;
}

void ScriptDriver::runFrames(int n) {
  // running() is asked again before each frame, because host_.game() may be used only while the
  // game runs.
  for (int i = 0; i < n && host_.running(); ++i) {
    clock_.advance(kFrame);
    host_.game().frame(kFrame);
    if (afterFrame) afterFrame();
    // A script's frames take no time: each waits for the save's writer thread, so what a
    // script sees of the save (a failure told, a frame in the file) is the same on any machine.
    if (auto* disk = dynamic_cast<SqliteStore*>(&host_.store())) disk->waitForWriter();
  }
}

// Rounds to the nearest whole frame: 0.05 s is 3 frames, 0.005 s is none. The count must fit an
// int, so callers bound s first.
void ScriptDriver::runSeconds(double s) { runFrames(static_cast<int>(std::llround(s / kFrame))); }

Node* ScriptDriver::resolve(const std::string& path, std::string& error) {
  Node* n = host_.game().scene().findPath(path);
  if (!n) error = "no object " + path;
  return n;
}

// Needs a running game. *node is set only when an object was named, which tells pressAt whether to
// check for a cover.
bool ScriptDriver::resolvePoint(const std::string& what, Vec2& screen, Node** node, std::string& error) {
  Game& g = host_.game();
  *node = nullptr;
  if (what.starts_with("cell:")) {
    Manager* m = g.the<Manager>();
    int nx, nz;
    char tail;
    // The trailing %c catches leftovers: "3,4" converts two items, while "3,4x" converts three and
    // is refused.
    if (!m || std::sscanf(what.c_str() + 5, "%d,%d%c", &nx, &nz, &tail) != 2) {
      error = "bad cell " + what;
      return false;
    }
    screen = g.camera().worldToScreen(m->cellCentreWorld(nx, nz));
    return true;
  }
  float x, y;
  char tail;
  // screen:X,Y is a point of the 1280x720 screen, whatever the camera shows there.
  if (what.starts_with("screen:")) {
    if (std::sscanf(what.c_str() + 7, "%f,%f%c", &x, &y, &tail) != 2) {
      error = "bad screen point " + what;
      return false;
    }
    screen = {x, y};
    return true;
  }
  if (std::sscanf(what.c_str(), "%f,%f%c", &x, &y, &tail) == 2) {
    screen = g.camera().worldToScreen({x, y});
    return true;
  }
  Node* n = resolve(what, error);
  if (!n) return false;
  if (!n->shown()) {
    error = what + " is hidden";
    return false;
  }
  Vec2 c = n->worldPosition();
  if (n->area) c = c + n->area->offset * n->worldScale();
  // Overlay positions are already screen points; the camera applies to the others only.
  screen = n->space() == Space::Overlay ? c : g.camera().worldToScreen(c);
  *node = n;
  return true;
}

bool ScriptDriver::splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::vector<bool> q;
  return splitWordsQuoted(line, words, q, error);
}

// '#' starts a comment only where a word would begin, so a#b is one word. A quote inside a word is
// an ordinary character. words and quoted stay the same length.
bool ScriptDriver::splitWordsQuoted(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                                    std::string& error) {
  words.clear();
  quoted.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    if (line[i] == '#') break;
    if (line[i] == '"') {
      size_t j = line.find('"', i + 1);
      if (j == std::string::npos) {
        error = "unclosed quote";
        return false;
      }
      words.push_back(line.substr(i + 1, j - i - 1));
      quoted.push_back(true);
      i = j + 1;
    } else {
      size_t j = i;
      while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      words.push_back(line.substr(i, j - i));
      quoted.push_back(false);
      i = j;
    }
  }
  return true;
}

bool ScriptDriver::runLine(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  if (!splitWordsQuoted(line, words, quoted_, error)) return false;
  if (words.empty()) return true;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) {
    error = "unknown command " + words[0];
    return false;
  }
  std::vector<std::string> args(words.begin() + 1, words.end());
  // Drops the command's own flag so that quoted_[i] describes args[i]: set k "5" leaves false,
  // true.
  quoted_.erase(quoted_.begin());
  return it->second(args, error);
}

int ScriptDriver::run(std::istream& script, std::string& error) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::string why;
    if (!runLine(line, why)) {
      error = "line " + std::to_string(number) + ": " + why + " (" + line + ")";
      return 1;
    }
    out_.flush();
  }
  return 0;
}

}  // namespace farmisle
