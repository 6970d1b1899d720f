#include "ui/guide/tour_hand.h"

#include <algorithm>
#include <cmath>

#include "platform/game.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// The fingertip of the hand picture lies above and left of its centre.
constexpr Vec2 kHandSize{84, 84};
constexpr Vec2 kTipToCentre{12, 34};

float smooth(float x) { return x * x * (3 - 2 * x); }

// Whether a point of an interface element can be seen: on the screen and inside every list
// viewport that clips it (a row scrolled out of its list is not).
bool inView(const Node& n, Vec2 p) {
  if (p.x < 0 || p.y < 0 || p.x > kScreenWidth || p.y > kScreenHeight) return false;
  for (const Node* a = n.parent(); a; a = a->parent())
    if (a->clipChildren) {
      Vec2 c = a->worldPosition(), half = a->size * a->worldScale() * 0.5f;
      if (std::fabs(p.x - c.x) > half.x || std::fabs(p.y - c.y) > half.y) return false;
    }
  return true;
}

}  // namespace

TourHand* TourHand::spawn(Game& game, Kind kind, const std::string& name) {
  Node* root = game.scene().overlay().addChild(name);
  root->sortingOrder = kSortingOrder;
  root->size = {0, 0};
  if (kind == Kind::Ring) {
    Node* ring = ui::image(*root, "ring", "shape:ring", {0, 0}, {96, 96});
    ring->spriteRef().tint = {255, 255, 255, 230};
  } else {
    ui::image(*root, "hand", "shape:hand", kTipToCentre, kHandSize);
  }
  auto* h = root->add<TourHand>();
  h->kind = kind;
  root->localScale = {0, 0};  // shown once it has found its target
  return h;
}

bool TourHand::pointOf(const std::string& path, Vec2& screen) const {
  if (path.empty()) return false;
  Node* n = game().scene().findPath(path);
  if (!n || !n->shown()) return false;
  if (n->space() == Space::Overlay) {
    screen = n->worldPosition();
    return true;
  }
  Node* at = n->childCount() > 0 ? n->child(0) : n;
  screen = game().camera().worldToScreen(at->worldPosition());
  return true;
}

bool TourHand::targetPoint(Vec2& screen) const { return pointOf(target, screen); }

// A target something of the interface covers (a level-up over the tour, a dialog over the map)
// cannot be pressed now: the hand waits until it is uncovered.
bool TourHand::covered(Vec2 screen) const {
  Node* n = game().scene().findPath(target);
  Node* hit = game().input().hitOverlay(screen);
  if (!n || n->space() != Space::Overlay) return hit != nullptr;
  if (!inView(*n, screen)) return true;
  return !hit || !(hit == n || hit->isDescendantOf(n) || n->isDescendantOf(hit));
}

bool TourHand::dragPoint(Vec2& screen) const {
  Vec2 from;
  if (!targetPoint(from)) return false;
  if (pointOf(dragTo, screen)) return true;
  std::optional<Vec2> end = dragEnd ? dragEnd() : std::nullopt;
  screen = end ? game().camera().worldToScreen(*end) : from;
  return true;
}

bool TourHand::visible() const { return node().localScale.x != 0; }

void TourHand::update(double dt) {
  t_ += dt;
  Node& n = node();
  Vec2 at;
  if (!targetPoint(at) || covered(at)) {
    n.localScale = {0, 0};
    return;
  }
  n.localScale = {1, 1};
  const float tf = static_cast<float>(t_);
  switch (kind) {
    case Kind::Point: {
      // Down onto the control and up again, a quick press at the bottom of each stroke.
      float phase = std::fmod(tf, static_cast<float>(kPressPeriod)) / static_cast<float>(kPressPeriod);
      float lift = 18 * (0.5f + 0.5f * std::cos(phase * 6.2831853f));
      n.localPosition = at + Vec2{0, lift};
      n.localScale = phase > 0.4f && phase < 0.6f ? Vec2{0.92f, 0.92f} : Vec2{1, 1};
      break;
    }
    case Kind::Drag: {
      Vec2 to;
      dragPoint(to);
      float phase = std::fmod(tf, static_cast<float>(kDragPeriod)) / static_cast<float>(kDragPeriod);
      // Rest on the target, stroke to the end, rest there, then start over.
      float k = smooth(std::clamp((phase - 0.15f) / 0.6f, 0.f, 1.f));
      Vec2 p = at + (to - at) * k;
      if (animation == "petFood" && phase > 0.75f) {
        float a = (phase - 0.75f) / 0.25f * 6.2831853f;
        p += Vec2{std::cos(a) * 14, std::sin(a) * 8};
      }
      n.localPosition = p;
      n.localScale = phase < 0.12f || phase > 0.95f ? Vec2{0.9f, 0.9f} : Vec2{1, 1};
      break;
    }
    case Kind::Ring: {
      float phase = std::fmod(tf, 0.9f) / 0.9f;
      n.localPosition = at;
      float s = 0.5f + 0.9f * phase;
      n.localScale = {s, s};
      if (Node* ring = n.child(0)) ring->spriteRef().tint.a = static_cast<uint8_t>(230 * (1 - phase));
      break;
    }
  }
}

}  // namespace farmisle
