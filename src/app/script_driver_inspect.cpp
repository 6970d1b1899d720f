// The driver's inspecting commands: what the screen shows (texts, shown or hidden, the node
// tree), where the camera looks, and the map cell an object stands on.
#include <cmath>
#include <ostream>

#include "app/script_arguments.h"
#include "app/script_driver.h"
#include "core/manager.h"

namespace farmisle {

void ScriptDriver::addInspectCommands() {
  // camera: where the map camera looks (the world point at the screen's middle) and its zoom,
  // to two decimals.
  addCommand("camera", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 0, e) || !needGame(e)) return false;
    const Camera& c = host_.game().camera();
    auto two = [](float v) { return shortestFloat(std::round(v * 100) / 100); };
    out_ << "camera=" << two(c.position.x) << "," << two(c.position.y) << " zoom " << two(c.zoom) << "\n";
    return true;
  });
  addCommand("cell", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e) || !needGame(e)) return false;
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
  addCommand("text", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e) || !needGame(e)) return false;
    Node* n = resolve(a[0], e);
    if (!n) return false;
    if (!n->label) {
      e = a[0] + " has no text";
      return false;
    }
    out_ << n->label->text << "\n";
    return true;
  });
  addCommand("shown", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e) || !needGame(e)) return false;
    Node* n = resolve(a[0], e);
    if (!n) return false;
    out_ << a[0] << "=" << (n->shown() ? "shown" : "hidden") << "\n";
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

void ScriptDriver::printTree(const Node& n, int depth) {
  if (n.destroyed()) return;
  out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << n.name() << (n.shown() ? "" : " (hidden)");
  if (n.label) out_ << " \"" << n.label->text << "\"";
  out_ << "\n";
  for (auto& c : n.children()) printTree(*c, depth + 1);
}

}  // namespace farmisle
