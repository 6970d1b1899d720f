#include "app/monkey_commands.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/script_driver.h"
#include "platform/camera.h"
#include "platform/game.h"

namespace farmisle {

namespace {

std::string screenPoint(Vec2 p) { return "screen:" + shortestFloat(p.x) + "," + shortestFloat(p.y); }

bool onScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < kScreenWidth && p.y < kScreenHeight; }

// Where a press meant for n lands: the middle of its pointer area.
Vec2 pressPoint(Game& g, const Node& n) {
  if (n.space() == Space::Overlay) {
    if (n.area && (n.area->size.x != 0 || n.area->size.y != 0)) return n.worldPosition() + n.area->offset;
    Rect r = n.worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  Vec2 c = n.worldPosition();
  if (n.area) c = c + n.area->offset * n.worldScale();
  return g.camera().worldToScreen(c);
}

bool takesPointer(const Node& n) {
  return n.button.has_value() || (n.area && !n.area->trigger) || (n.sprite && n.sprite->raycast);
}

// Every control a press at its middle reaches now, in tree order (the overlay's, then the map's).
void reachable(Game& g, Node& n, std::vector<std::pair<Node*, Vec2>>& out) {
  if (n.destroyed() || !n.shown()) return;
  if (takesPointer(n)) {
    Vec2 p = pressPoint(g, n);
    Node* hit = onScreen(p) ? g.input().hitTest(p) : nullptr;
    if (hit && (hit == &n || hit->isDescendantOf(&n))) out.emplace_back(&n, p);
  }
  for (auto& c : n.children()) reachable(g, *c.get(), out);
}

bool parsePoint(ScriptDriver& d, const std::string& what, Vec2& p, std::string& e) {
  Node* n = nullptr;
  return d.resolvePoint(what, p, &n, e);
}

}  // namespace

void addMonkeyCommands(ScriptDriver& driver, GameHost& host, std::ostream& out) {
  ScriptDriver& d = driver;
  auto one = [&d](const std::vector<std::string>& a, std::string& e, Vec2& p) {
    if (a.size() != 1) {
      e = "expects a point";
      return false;
    }
    return d.needGame(e) && parsePoint(d, a[0], p, e);
  };
  // The finger's own steps: down, along (a quarter second), up; what they reach is not checked.
  d.addCommand("press", [&d, &host, one](auto& a, std::string& e) {
    Vec2 p;
    if (!one(a, e, p)) return false;
    host.game().input().move(p);
    host.game().input().press(p);
    d.runFrames(1);
    return true;
  });
  d.addCommand("move", [&d, &host, one](auto& a, std::string& e) {
    Vec2 p;
    if (!one(a, e, p)) return false;
    Vec2 from = host.game().input().pointerScreen();
    const int steps = 15;
    for (int s = 1; s <= steps && host.running(); ++s) {
      host.game().input().move(lerp(from, p, static_cast<float>(s) / steps));
      d.runFrames(1);
    }
    return true;
  });
  d.addCommand("release", [&d, &host, one](auto& a, std::string& e) {
    Vec2 p;
    if (!one(a, e, p)) return false;
    host.game().input().release(p);
    d.runFrames(1);
    return true;
  });
  // pinch F: a second finger comes down beside the first and the two spread (F > 1) or close
  // over a quarter second, zooming about their middle; the press in progress is cancelled and
  // no release follows, as on a touch screen.
  d.addCommand("pinch", [&d, &host](auto& a, std::string& e) {
    char* end = nullptr;
    double f = a.size() == 1 ? std::strtod(a[0].c_str(), &end) : 0;
    if (a.size() != 1 || end != a[0].c_str() + a[0].size() || !(f > 0) || !std::isfinite(f)) {
      e = "pinch takes a factor above 0";
      return false;
    }
    if (!d.needGame(e)) return false;
    InputRouter& in = host.game().input();
    Vec2 mid = in.pointerScreen();
    if (!onScreen(mid)) mid = {kScreenWidth / 2, kScreenHeight / 2};
    in.cancelGesture();
    const int steps = 15;
    float step = static_cast<float>(std::pow(f, 1.0 / steps));
    for (int s = 0; s < steps && host.running(); ++s) {
      host.game().input().wheel(mid, step);
      d.runFrames(1);
    }
    return true;
  });
  // poke K [hold S | drag P]: a tap (or a hold, or a drag to P) on the K-th control within
  // reach, counted round; prints the control it pressed.
  d.addCommand("poke", [&d, &host, &out](auto& a, std::string& e) {
    char* end = nullptr;
    long k = a.empty() ? -1 : std::strtol(a[0].c_str(), &end, 10);
    bool shape = a.size() == 1 || (a.size() == 3 && (a[1] == "hold" || a[1] == "drag"));
    if (!shape || k < 0 || end != a[0].c_str() + a[0].size()) {
      e = "expects poke K, poke K hold S or poke K drag POINT";
      return false;
    }
    if (!d.needGame(e)) return false;
    Game& g = host.game();
    std::vector<std::pair<Node*, Vec2>> all;
    reachable(g, g.scene().overlay(), all);
    reachable(g, g.scene().world(), all);
    if (all.empty()) {
      out << "poke: nothing within reach\n";
      d.runFrames(1);
      return true;
    }
    auto [n, p] = all[static_cast<size_t>(k) % all.size()];
    const std::string at = screenPoint(p);
    if (a.size() == 1) {
      out << "poke: tap " << n->path() << " (" << at << ")\n";
      return d.pressAndRelease(at, 3 * ScriptDriver::kFrame, e);
    }
    if (a[1] == "hold") {
      char* e2 = nullptr;
      double s = std::strtod(a[2].c_str(), &e2);
      if (e2 != a[2].c_str() + a[2].size() || !(s >= 0) || !std::isfinite(s)) {
        e = "hold takes seconds";
        return false;
      }
      out << "poke: hold " << n->path() << " " << a[2] << " (" << at << ")\n";
      return d.pressAndRelease(at, s, e);
    }
    out << "poke: drag " << n->path() << " " << a[2] << " (" << at << ")\n";
    return d.dragThrough({at, a[2]}, e);
  });
}

}  // namespace farmisle
