#include "app/script_driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <utility>

#include "core/manager.h"
#include "platform/store/sqlite_store.h"
#include "ui/widgets/back_button.h"
#include "world/grid_object.h"
#include "world/placement_search.h"

namespace farmisle {

std::string shortestFloat(float v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

namespace {

bool parseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// The longest a script may close the game for (a century: the clock's dates stay ordinary),
// and play on for (as many frames as a count of them holds).
constexpr double kLongestClose = 100 * 365.25 * 86400;
constexpr double kLongestPlay = std::numeric_limits<int>::max() * ScriptDriver::kFrame;

bool parseSeconds(const std::string& s, double most, double& out) {
  return parseDouble(s, out) && out >= 0 && out <= most;
}

bool parseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

ScriptDriver::ScriptDriver(GameHost& host, FakeDeviceClock& clock, FixedDevice& device, std::ostream& out)
    : host_(host), clock_(clock), device_(device), out_(out) {
  auto arity = [](const std::vector<std::string>& a, size_t n, std::string& error) {
    if (a.size() == n) return true;
    error = "expects " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return false;
  };

  addCommand("clock", [this, arity](auto& a, std::string& e) {
    if (a.size() != 2) {
      e = "expects YYYY-MM-DD HH:MM:SS";
      return false;
    }
    LocalTime t;
    if (!parseLocalTime(a[0] + " " + a[1], t)) {
      e = "bad date and time: " + a[0] + " " + a[1];
      return false;
    }
    clock_.set(t);
    return true;
  });
  addCommand("lang", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e)) return false;
    if (a[0] != "vi" && a[0] != "en") {
      e = "lang takes vi or en";
      return false;
    }
    device_.lang = a[0];
    return true;
  });
  addCommand("seed", [this, arity](auto& a, std::string& e) {
    long long v;
    if (!arity(a, 1, e)) return false;
    if (!parseInt(a[0], v) || v < 0) {
      e = "seed takes a whole number";
      return false;
    }
    if (host_.running()) host_.game().random().seed(static_cast<uint64_t>(v));
    seed_ = static_cast<uint64_t>(v);
    return true;
  });
  addCommand("start", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 0, e)) return false;
    openGame(false, 0);
    return true;
  });
  addCommand("boot", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 0, e)) return false;
    openGame(true, 0);
    return true;
  });
  addCommand("close", [this, arity](auto& a, std::string& e) {
    double s;
    if (!arity(a, 1, e)) return false;
    if (!parseSeconds(a[0], kLongestClose, s)) {
      e = "close takes seconds, up to " + std::to_string(static_cast<long long>(kLongestClose));
      return false;
    }
    openGame(false, s);
    return true;
  });
  addCommand("restart", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 0, e)) return false;
    openGame(false, 0);
    return true;
  });
  addCommand("wait", [this, arity](auto& a, std::string& e) {
    double s;
    if (!arity(a, 1, e) || !needGame(e)) return false;
    if (!parseSeconds(a[0], kLongestPlay, s)) {
      e = "wait takes seconds, up to " + std::to_string(static_cast<long long>(kLongestPlay));
      return false;
    }
    runSeconds(s);
    return true;
  });
  addCommand("key", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e)) return false;
    out_ << a[0] << "=" << keyText(a[0]) << "\n";
    return true;
  });
  addCommand("keys", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e)) return false;
    for (auto& k : host_.store().keys())
      if (k.starts_with(a[0])) out_ << k << "=" << keyText(k) << "\n";
    return true;
  });
  addCommand("set", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 2, e)) return false;
    const std::string& v = a[1];
    long long iv;
    double dv;
    if (quoted_.size() > 1 && quoted_[1])
      host_.store().setString(a[0], v);
    else if (parseInt(v, iv)) {
      if (iv < INT32_MIN || iv > INT32_MAX) {
        e = "integer out of range: " + v;
        return false;
      }
      host_.store().setInt(a[0], static_cast<int32_t>(iv));
    } else if (v.find('.') != std::string::npos && parseDouble(v, dv))
      host_.store().setFloat(a[0], static_cast<float>(dv));
    else {
      e = "a value is an integer, a number with '.', or a string in double quotes";
      return false;
    }
    return true;
  });
  addCommand("delete", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e)) return false;
    host_.store().deleteKey(a[0]);
    return true;
  });
  addCommand("expect", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 2, e)) return false;
    std::string got = keyText(a[0]);
    if (got != a[1]) {
      e = "expected " + a[0] + "=" + a[1] + ", got " + a[0] + "=" + got;
      return false;
    }
    return true;
  });
  // A tap is a quick press and release (0.05 s, no motion); a click is a tap on a button.
  Command tap = [this, arity](auto& a, std::string& e) {
    return arity(a, 1, e) && needGame(e) && pressAndRelease(a[0], 3 * kFrame, e);
  };
  addCommand("tap", tap);
  addCommand("click", tap);
  addCommand("hold", [this, arity](auto& a, std::string& e) {
    double s;
    if (!arity(a, 2, e) || !needGame(e)) return false;
    if (!parseSeconds(a[1], kLongestPlay, s)) {
      e = "hold takes seconds, up to " + std::to_string(static_cast<long long>(kLongestPlay));
      return false;
    }
    return pressAndRelease(a[0], s, e);
  });
  // drag A B [C ...]: press at A, move through each next point in turn, release at the last.
  addCommand("drag", [this](auto& a, std::string& e) {
    if (a.size() < 2) {
      e = "expects at least 2 points";
      return false;
    }
    return needGame(e) && dragThrough(a, e);
  });
  // camera: where the map camera looks (the world point at the screen's middle) and its zoom,
  // to two decimals.
  addCommand("camera", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 0, e) || !needGame(e)) return false;
    const Camera& c = host_.game().camera();
    auto two = [](float v) { return shortestFloat(std::round(v * 100) / 100); };
    out_ << "camera=" << two(c.position.x) << "," << two(c.position.y) << " zoom " << two(c.zoom) << "\n";
    return true;
  });
  // back: the back key (Escape, the phone's back button).
  addCommand("back", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 0, e) || !needGame(e)) return false;
    ui::pressBack(host_.game());
    runFrames(1);
    return true;
  });
  // zoom F: the wheel or a pinch about the screen's middle, by a factor (kept to the zoom limits).
  addCommand("zoom", [this, arity](auto& a, std::string& e) {
    double f;
    if (!arity(a, 1, e) || !needGame(e)) return false;
    if (!parseDouble(a[0], f) || f <= 0) {
      e = "zoom takes a factor above 0";
      return false;
    }
    host_.game().input().wheel({kScreenWidth / 2, kScreenHeight / 2}, static_cast<float>(f));
    runFrames(1);
    return true;
  });
  addCommand("cell", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e) || !needGame(e)) return false;
    Node* n = resolve(a[0], e);
    Manager* m = host_.game().the<Manager>();
    if (!n || !m) {
      if (n) e = "no map";
      return false;
    }
    Cell c = m->cellAt(n->worldPosition());
    out_ << a[0] << "=" << c.nx << "," << c.nz << "\n";
    return true;
  });
  // Drags a lifted building, as a player's finger would, to the nearest room where it fits.
  addCommand("place", [this, arity](auto& a, std::string& e) {
    return arity(a, 1, e) && needGame(e) && placeBuilding(a[0], e);
  });
  addCommand("text", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e) || !needGame(e)) return false;
    Node* n = resolve(a[0], e);
    if (!n) return false;
    if (!n->label) {
      e = a[0] + " has no text";
      return false;
    }
    out_ << n->label->text << "\n";
    return true;
  });
  addCommand("shown", [this, arity](auto& a, std::string& e) {
    if (!arity(a, 1, e) || !needGame(e)) return false;
    Node* n = resolve(a[0], e);
    if (!n) return false;
    out_ << a[0] << "=" << (n->shown() ? "shown" : "hidden") << "\n";
    return true;
  });
  // Scripts run without advertising (its app-open ad would cover every start) unless they
  // say "ads on", which gives the games started after it the simulated ad network.
  addCommand("ads", [this, arity, backend = std::exchange(host_.ads, nullptr)](auto& a, std::string& e) {
    if (!arity(a, 1, e)) return false;
    if (a[0] != "on" && a[0] != "off") {
      e = "ads takes on or off";
      return false;
    }
    host_.ads = a[0] == "on" ? backend : nullptr;
    return true;
  });
  addCommand("tree", [this](auto& a, std::string& e) {
    if (a.size() > 1) {
      e = "expects at most one path";
      return false;
    }
    if (!needGame(e)) return false;
    if (a.empty()) {
      printTree(host_.game().scene().world(), 0);
      printTree(host_.game().scene().overlay(), 0);
      return true;
    }
    Node* n = resolve(a[0], e);
    if (!n) return false;
    printTree(*n, 0);
    return true;
  });
}

bool ScriptDriver::dragThrough(const std::vector<std::string>& a, std::string& e) {
  Vec2 from, to;
  Node* n = nullptr;
  Node* m = nullptr;
  if (!resolvePoint(a[0], from, &n, e) || !pressAt(from, n, e)) return false;
  runFrames(1);
  for (size_t k = 1; k < a.size(); ++k) {
    if (!resolvePoint(a[k], to, &m, e)) {
      host_.game().input().release(from);
      runFrames(1);
      return false;
    }
    const int steps = 30;  // 0.5 s at 60 frames a second
    for (int s = 1; s <= steps; ++s) {
      host_.game().input().move(lerp(from, to, static_cast<float>(s) / steps));
      runFrames(1);
    }
    from = to;
  }
  host_.game().input().release(to);
  runFrames(1);
  return true;
}

bool ScriptDriver::placeBuilding(const std::string& name, std::string& e, const Vec2* toward) {
  Game& g = host_.game();
  Node* n = resolve(name, e);
  if (!n) return false;
  auto* go = n->get<GridObject>();
  Manager* m = g.the<Manager>();
  if (!go || !m) {
    e = name + " is not a building";
    return false;
  }
  if (!go->checkMove) {
    e = name + " is not lifted";
    return false;
  }
  Cell start = m->cellAt(toward ? g.camera().screenToWorld(*toward) : n->worldPosition());
  auto spot = nearestFreeSpot(*m, start, go->grid.sizeX, go->grid.sizeZ);
  if (!spot) {
    e = "no room for " + name;
    return false;
  }
  Vec2 from;
  Node* hit = nullptr;
  if (!resolvePoint(name, from, &hit, e) || !pressAt(from, n, e)) return false;
  runFrames(1);
  // A spot closer to the finger than a drag's start would never be reached: the finger goes
  // out past the threshold first and comes back, as a player's would.
  Vec2 target = g.camera().worldToScreen(m->cellCentreWorld(spot->nx, spot->nz));
  if (distance(from, target) < 2 * InputRouter::kDragThreshold) {
    Vec2 out = from + Vec2{from.x < kScreenWidth / 2 ? 3.f : -3.f, 0} * InputRouter::kDragThreshold;
    for (int s = 1; s <= 10; ++s) {
      g.input().move(lerp(from, out, static_cast<float>(s) / 10));
      runFrames(1);
    }
    from = out;
  }
  const int steps = 30;
  for (int s = 1; s <= steps; ++s) {
    // The target is re-read each frame: the camera may move under the finger.
    Vec2 to = g.camera().worldToScreen(m->cellCentreWorld(spot->nx, spot->nz));
    g.input().move(lerp(from, to, static_cast<float>(s) / steps));
    runFrames(1);
  }
  Vec2 to = g.camera().worldToScreen(m->cellCentreWorld(spot->nx, spot->nz));
  g.input().release(to);
  runFrames(1);
  Cell at = m->cellAt(n->worldPosition());
  if (at.nx != spot->nx || at.nz != spot->nz) {
    e = name + " ended at " + std::to_string(at.nx) + "," + std::to_string(at.nz) + ", not " +
        std::to_string(spot->nx) + "," + std::to_string(spot->nz);
    return false;
  }
  return true;
}

// Closes the game if it runs, lets device time pass, and opens it again (at the loading
// screen when booting).
void ScriptDriver::openGame(bool boot, double closedSeconds) {
  host_.close();
  clock_.advance(closedSeconds);
  // The seed is in force before the scene is built: objects draw from it as they start.
  auto before = host_.onNewGame;
  host_.onNewGame = [this, before](Game& g) {
    if (before) before(g);
    if (seed_) g.random().seed(*seed_);
  };
  if (boot)
    host_.boot();
  else
    host_.start();
  host_.onNewGame = before;
  runFrames(1);
}

bool ScriptDriver::needGame(std::string& error) {
  if (host_.running()) return true;
  error = "the game is not started (use start or boot first)";
  return false;
}

void ScriptDriver::runFrames(int n) {
  for (int i = 0; i < n && host_.running(); ++i) {
    clock_.advance(kFrame);
    host_.game().frame(kFrame);
    if (afterFrame) afterFrame();
    // A script's frames take no time: each waits for the save's writer thread, so what a
    // script sees of the save (a failure told, a frame in the file) is the same on any machine.
    if (auto* disk = dynamic_cast<SqliteStore*>(&host_.store())) disk->waitForWriter();
  }
}

void ScriptDriver::runSeconds(double s) { runFrames(static_cast<int>(std::llround(s / kFrame))); }

std::string ScriptDriver::keyText(const std::string& key) const {
  auto v = host_.store().value(key);
  if (!v) return "<missing>";
  if (auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&*v)) return shortestFloat(*f);
  return std::get<std::string>(*v);
}

Node* ScriptDriver::resolve(const std::string& path, std::string& error) {
  Node* n = host_.game().scene().findPath(path);
  if (!n) error = "no object " + path;
  return n;
}

bool ScriptDriver::resolvePoint(const std::string& what, Vec2& screen, Node** node, std::string& error) {
  Game& g = host_.game();
  *node = nullptr;
  if (what.starts_with("cell:")) {
    Manager* m = g.the<Manager>();
    int nx, nz;
    char tail;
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
  screen = n->space() == Space::Overlay ? c : g.camera().worldToScreen(c);
  *node = n;
  return true;
}

bool ScriptDriver::pressAndRelease(const std::string& what, double heldSeconds, std::string& error) {
  Vec2 p;
  Node* n = nullptr;
  if (!resolvePoint(what, p, &n, error) || !pressAt(p, n, error)) return false;
  runSeconds(heldSeconds);
  host_.game().input().release(p);
  runFrames(1);
  return true;
}

// Presses at a point; when the press is meant for an object, it must be what the pointer hits
// there (covered objects cannot be pressed, as for a player).
bool ScriptDriver::pressAt(Vec2 screen, Node* target, std::string& error) {
  Game& g = host_.game();
  if (target) {
    Node* hit = g.input().hitTest(screen);
    bool ok = hit && (hit == target || hit->isDescendantOf(target) || target->isDescendantOf(hit));
    if (!ok) {
      error = target->name() + " is covered" + (hit ? " by " + hit->path() : " (nothing there takes the pointer)");
      return false;
    }
  }
  g.input().move(screen);
  g.input().press(screen);
  return true;
}

void ScriptDriver::printTree(const Node& n, int depth) {
  if (n.destroyed()) return;
  out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << n.name() << (n.shown() ? "" : " (hidden)");
  if (n.label) out_ << " \"" << n.label->text << "\"";
  out_ << "\n";
  for (auto& c : n.children()) printTree(*c, depth + 1);
}

bool ScriptDriver::splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::vector<bool> q;
  return splitWordsQuoted(line, words, q, error);
}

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
