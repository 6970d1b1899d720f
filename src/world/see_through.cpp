#include "world/see_through.h"

#include <algorithm>

#include "platform/game.h"
#include "platform/input_router.h"
#include "platform/polygon.h"
#include "world/building_template.h"
#include "world/grid_object.h"

namespace farmisle {

namespace {

// The box of a node's ground in the world.
Rect groundBox(const Node& n) {
  if (n.ground.empty()) return {};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : n.ground.corners) {
    Vec2 w = n.worldPosition() + c * n.worldScale();
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float overlap(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Calls fn on every shown picture of a building but its lift indicator (child 1).
template <class F>
void eachPicture(Node& building, F fn) {
  std::vector<Node*> stack;
  for (size_t i = 0; i < building.children().size(); ++i)
    if (i != 1) stack.push_back(building.children()[i].get());
  while (!stack.empty()) {
    Node* p = stack.back();
    stack.pop_back();
    if (!p->active() || p->destroyed()) continue;
    if (p->sprite && !p->sprite->picture.empty()) fn(*p);
    for (const auto& c : p->children()) stack.push_back(c.get());
  }
}

// How far in front a building draws by its height (a lifted one too, whose own order is
// raised while it floats).
int depthOf(Node& building) {
  Node* c0 = building.child(0);
  return drawOrderForHeight((c0 ? c0 : &building)->worldPosition().y);
}

Node* buildingOf(Node* n) {
  for (; n; n = n->parent())
    if (n->get<GridObject>()) return n;
  return nullptr;
}

}  // namespace

void SeeThrough::update(double) {
  // A purchase cancelled while placed (or a building removed) selects nothing any more.
  if (!selected_.empty()) {
    Node* n = game().scene().find(selected_);
    if (!n || n->destroyed()) select(nullptr);
  }
  // A building being placed is selected wherever it is dragged (the grid shows meanwhile).
  if (Node* grid = node().childNamed("Luoi"); grid && grid->active()) {
    for (GridObject* g : game().group<GridObject>(Game::Members::Active))
      if (g->checkMove) {
        Vec2 at = g->node().worldPosition();
        if (g->node().name() != selected_ || at.x != liftedAt_.x || at.y != liftedAt_.y) {
          liftedAt_ = at;
          select(&g->node());
        }
        break;
      }
  }
  const auto& r = game().input().releasedThisFrame();
  if (!r || !game().input().releasedOnMap() || distance(r->screen, r->pressScreen) >= InputRouter::kDragThreshold)
    return;
  select(buildingOf(game().input().hitWorld(r->screen)));
}

void SeeThrough::select(Node* building) {
  std::string name = building ? building->name() : "";
  for (const std::string& f : faded_) fade(f, false);
  faded_.clear();
  selected_ = name;
  if (!building || building->ground.empty()) return;
  const Rect cells = groundBox(*building);
  const float need = cells.w * cells.h * kCover;
  const int depth = depthOf(*building);
  for (GridObject* g : game().group<GridObject>(Game::Members::Active)) {
    Node& other = g->node();
    if (&other == building || g->checkMove || depthOf(other) <= depth) continue;
    if (other.ground.area() <= building->ground.area()) continue;  // only a bigger building hides
    float covered = 0;
    eachPicture(other, [&](Node& p) { covered = std::max(covered, overlap(p.worldRect(), cells)); });
    if (covered < need) continue;
    faded_.push_back(other.name());
    fade(other.name(), true);
  }
}

void SeeThrough::fade(const std::string& name, bool on) {
  Node* n = game().scene().find(name);
  if (!n) return;
  eachPicture(*n, [on](Node& p) {
    uint8_t& a = p.sprite->tint.a;
    if (on && a == 255)
      a = kAlpha;
    else if (!on && a == kAlpha)
      a = 255;
  });
}

}  // namespace farmisle
