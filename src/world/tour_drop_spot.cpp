#include "world/tour_drop_spot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "world/building_template.h"
#include "world/dialog_move.h"
#include "world/grid_object.h"
#include "world/placement_search.h"

namespace farmisle {

namespace {

Rect unite(const Rect& a, const Rect& b) {
  if (a.w <= 0 && a.h <= 0) return b;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

float overlap(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Calls fn with the world rectangle of each picture of a building but its lift indicator
// (child 1), and whether it lies flat on the ground. Hidden ones count too unless `shownOnly`
// (a lifted building hides what it will look like once down).
template <class F>
void eachPicture(const Node& building, bool shownOnly, F fn) {
  std::vector<const Node*> stack;
  for (size_t i = 0; i < building.childCount(); ++i)
    if (i != 1) stack.push_back(building.child(i));
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (n->destroyed() || (shownOnly && !n->active())) continue;
    if (n->sprite && !n->sprite->picture.empty()) fn(n->worldRect(), liesFlat(n->sprite->picture));
    for (const auto& c : n->children()) stack.push_back(c.get());
  }
}

Rect toScreen(const Camera& cam, const Rect& w) {
  Vec2 a = cam.worldToScreen({w.x, w.y}), b = cam.worldToScreen({w.x + w.w, w.y + w.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool insideScreen(const Rect& r, float edge) {
  return r.x >= edge && r.y >= edge && r.x + r.w <= kScreenWidth - edge && r.y + r.h <= kScreenHeight - edge;
}

}  // namespace

TourDropSpot* TourDropSpot::install(Node& host) {
  auto* s = host.add<TourDropSpot>();
  s->registerInstance<TourDropSpot>(s);
  Game* g = host.game();
  Tutorial::of(*g).dropsAt([g](const std::string& building) -> std::optional<Vec2> {
    // The tour may ask after the play scene (and this spot finder with it) has gone.
    auto* self = g->the<TourDropSpot>();
    std::optional<Cell> c = self ? self->spotFor(building) : std::nullopt;
    if (!c) return std::nullopt;
    return g->need<Manager>().cellCentreWorld(c->nx, c->nz);
  });
  return s;
}

std::optional<Cell> TourDropSpot::spotFor(const std::string& name) {
  Game& g = game();
  Manager* m = &g.need<Manager>();
  Node* n = g.scene().find(name);
  auto* b = n ? n->get<GridObject>() : nullptr;
  if (!b) return std::nullopt;
  Camera& cam = g.camera();
  // The spot stays while it is free and the view is the one it was found for (or gliding
  // there), or it is still seen whole.
  if (name == building_ && footprintFits(*m, spot_, b->grid.sizeX, b->grid.sizeZ) &&
      ((cam.position == cameraAt_ && cam.zoom == zoomAt_) || g.scheduler().now() < glideEnds_ ||
       inOpenView(*b, spot_, cam)))
    return spot_;
  Vec2 cameraTo = cam.position;
  std::optional<Cell> spot = search(*b, cameraTo);
  if (!spot) return std::nullopt;
  building_ = name;
  spot_ = *spot;
  zoomAt_ = cam.zoom;
  cameraAt_ = cameraTo;
  if (cameraTo != cam.position) {
    g.tweens().moveCamera(&cam, cameraTo, kGlideSeconds);
    glideEnds_ = g.scheduler().now() + kGlideSeconds + 0.1;
  }
  return spot_;
}

// Nearest first, in falling order of what the spot gives the player: in view now and hiding
// little, best with room around it; else the same with the view moved to show the building
// and the spot together; else the one in view now that hides the least; else free, a stroke
// away.
std::optional<Cell> TourDropSpot::search(const GridObject& b, Vec2& cameraTo) const {
  Game& g = game();
  const Manager& m = g.need<Manager>();
  const Camera& cam = g.camera();
  const int sx = b.grid.sizeX, sz = b.grid.sizeZ;
  const Cell here = m.cellAt(b.node().worldPosition());
  const std::vector<Cell> spots = freeSpots(m, here, sx, sz);
  auto farEnough = [&](Cell c, const Camera& view) {
    return distance(view.worldToScreen(m.cellCentreWorld(here.nx, here.nz)),
                    view.worldToScreen(m.cellCentreWorld(c.nx, c.nz))) >= kMinStroke;
  };
  // A finger that ends a little off the stroke's end still finds free ground.
  auto roomy = [&](Cell c) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz)
        if (!footprintFits(m, {c.nx + dx, c.nz + dz}, sx, sz)) return false;
    return true;
  };
  std::vector<Cell> seen;  // in view now, far enough
  for (Cell c : spots)
    if (farEnough(c, cam) && inOpenView(b, c, cam)) seen.push_back(c);
  for (Cell c : seen)
    if (roomy(c) && hides(b, c) <= kHide) return c;
  for (Cell c : seen)
    if (hides(b, c) <= kHide) return c;
  // The view centred between the building as it stands and the spot.
  const Rect now = lookAt(b, here).box;
  for (Cell c : spots) {
    if (hides(b, c) > kHide) continue;
    Camera view = cam;
    view.position = (now.centre() + lookAt(b, c).box.centre()) * 0.5f;
    if (!view.centreArea.empty()) view.position = view.clamped(view.position);
    if (farEnough(c, view) && insideScreen(toScreen(view, now), kEdge) && inOpenView(b, c, view)) {
      cameraTo = view.position;
      return c;
    }
  }
  std::optional<Cell> least;
  float leastHidden = 2;
  for (Cell c : seen)
    if (float h = hides(b, c); h < leastHidden) {
      least = c;
      leastHidden = h;
    }
  if (least) return least;
  for (Cell c : spots)
    if (farEnough(c, cam)) return c;
  if (!spots.empty()) return spots.front();
  return std::nullopt;
}

// The building's pictures as they would stand with its corner on c, and its draw order there.
TourDropSpot::Look TourDropSpot::lookAt(const GridObject& b, Cell c) const {
  const Manager& m = game().need<Manager>();
  const Node& n = b.node();
  const Vec2 shift = m.cellCornerWorld(c.nx, c.nz) - n.worldPosition();
  Look look;
  eachPicture(n, false, [&](Rect r, bool flat) {
    r.x += shift.x;
    r.y += shift.y;
    look.pictures.push_back({r, flat});
    look.box = unite(look.box, r);
  });
  const Node* middle = n.child(0) ? n.child(0) : &n;
  look.depth = drawOrderForHeight(middle->worldPosition().y + shift.y);
  return look;
}

// The most of one picture that the other covers, as a share of it: of `look`'s pictures by
// another building drawn in front (a positive share), or of the other's by `look` when the
// other is drawn behind (a negative one). Only a standing picture covers: what lies flat on
// the ground hides nothing.
float TourDropSpot::coverWith(const Look& look, const GridObject& other) const {
  const Node& on = other.node();
  const Node* om = on.child(0) ? on.child(0) : &on;
  const bool inFront = drawOrderForHeight(om->worldPosition().y) > look.depth;
  float most = 0;
  eachPicture(on, true, [&](const Rect& r, bool flat) {
    if (!r.overlaps(look.box) || (inFront && flat)) return;
    for (const Look::Picture& p : look.pictures) {
      if (!inFront && p.flat) continue;
      const Rect& hidden = inFront ? p.rect : r;
      if (hidden.w * hidden.h > 0) most = std::max(most, overlap(p.rect, r) / (hidden.w * hidden.h));
    }
  });
  return inFront ? most : -most;
}

bool TourDropSpot::inOpenView(const GridObject& b, Cell c, const Camera& view) const {
  Game& g = game();
  const Manager& m = g.need<Manager>();
  const Look look = lookAt(b, c);
  // Whole on the screen, with the placement bar under its corner where it need not be pushed.
  const Rect onScreen = toScreen(view, look.box);
  if (!insideScreen(onScreen, kEdge)) return false;
  const Vec2 corner = view.worldToScreen(m.cellCornerWorld(c.nx, c.nz));
  if (distance(DialogMove::barAt(corner).centre(), corner + Vec2{0, 18 + DialogMove::kBarSize.y / 2}) > 0.5f)
    return false;
  // Clear of the interface (the bar follows the building: where it stands in this view counts).
  const DialogMove& dialog = g.need<DialogMove>();
  auto covered = [&](Vec2 p) {
    const Node* hit = g.input().hitOverlay(p);
    return hit && hit != &dialog.node() && !hit->isDescendantOf(&dialog.node());
  };
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j)
      if (covered({onScreen.x + onScreen.w * static_cast<float>(i) / 4,
                   onScreen.y + onScreen.h * static_cast<float>(j) / 4}))
        return false;
  // The stroke's end is seen as that, not as a press on a control: the hand there covers none,
  // the bar under the building as it stands now included.
  const Rect barNow = DialogMove::barAt(view.worldToScreen(b.node().worldPosition()));
  const Vec2 end = view.worldToScreen(m.cellCentreWorld(c.nx, c.nz));
  for (Vec2 d : {Vec2{0, 0}, Vec2{-30, -8}, Vec2{54, -8}, Vec2{-30, 76}, Vec2{54, 76}, Vec2{12, 34}, Vec2{12, 76}})
    if (covered(end + d) || barNow.contains(end + d)) return false;
  // Not behind a building drawn in front of it.
  for (GridObject* o : g.group<GridObject>(Game::Members::Active))
    if (&o->node() != &b.node() && !o->checkMove && coverWith(look, *o) > kCover) return false;
  return true;
}

float TourDropSpot::hides(const GridObject& b, Cell c) const {
  const Look look = lookAt(b, c);
  float most = 0;
  for (GridObject* o : game().group<GridObject>(Game::Members::Active))
    if (&o->node() != &b.node() && !o->checkMove) most = std::max(most, -coverWith(look, *o));
  return most;
}

}  // namespace farmisle
