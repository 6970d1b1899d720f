// The driver's input commands: a player's taps, holds and drags at objects or points, the
// back key, the wheel's zoom, and dragging a lifted building to room where it fits.
#include <string>
#include <vector>

#include "app/script_arguments.h"
#include "app/script_driver.h"
#include "core/manager.h"
#include "ui/widgets/back_button.h"
#include "world/grid_object.h"
#include "world/placement_search.h"

namespace farmisle {

void ScriptDriver::addInputCommands() {
  // A tap is a quick press and release (0.05 s, no motion); a click is a tap on a button.
  Command tap = [this](auto& a, std::string& e) {
    return argumentCount(a, 1, e) && needGame(e) && pressAndRelease(a[0], 3 * kFrame, e);
  };
  addCommand("tap", tap);
  addCommand("click", tap);
  addCommand("hold", [this](auto& a, std::string& e) {
    double s;
    if (!argumentCount(a, 2, e) || !needGame(e)) return false;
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
  // back: the back key (Escape, the phone's back button).
  addCommand("back", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 0, e) || !needGame(e)) return false;
    ui::pressBack(host_.game());
    runFrames(1);
    return true;
  });
  // zoom F: the wheel or a pinch about the screen's middle, by a factor (kept to the zoom limits).
  addCommand("zoom", [this](auto& a, std::string& e) {
    double f;
    if (!argumentCount(a, 1, e) || !needGame(e)) return false;
    if (!parseDouble(a[0], f) || f <= 0) {
      e = "zoom takes a factor above 0";
      return false;
    }
    host_.game().input().wheel({kScreenWidth / 2, kScreenHeight / 2}, static_cast<float>(f));
    runFrames(1);
    return true;
  });
  // Drags a lifted building, as a player's finger would, to the nearest room where it fits.
  addCommand("place", [this](auto& a, std::string& e) {
    return argumentCount(a, 1, e) && needGame(e) && placeBuilding(a[0], e);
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

}  // namespace farmisle
