/*
 * Builds a gear out of circle sprites and keeps it turning. build makes the teeth, the hub and its
 * hole, then ends with turn so the teeth are in place at once; fixedUpdate advances the angle and
 * calls turn again. turn also looks up the sibling node "pic" and keeps the gear's draw orders
 * just above it.
 */
#include "factories/banh_rang.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/node.h"

namespace farmisle {

namespace {
constexpr Color kSteel{122, 132, 146, 255};
constexpr Color kSteelDark{78, 86, 98, 255};
}  // namespace

BanhRang* BanhRang::build(Node& parent, Vec2 pos, float radius, float chieu) {
  Node* n = parent.addChild("BanhRang");
  n->localPosition = pos;
  n->size = {2 * radius, 2 * radius};
  n->ambient = true;  // it turns all the time
  auto* g = n->add<BanhRang>();
  g->radius_ = radius;
  g->chieu = chieu;
  for (int k = 0; k < kTeeth; ++k) {
    Node* t = n->addChild("rang" + std::to_string(k));
    t->size = {radius * 0.5f, radius * 0.5f};
    t->spriteRef().picture = "shape:circle";
    t->sprite->tint = kSteel;
    g->teeth_.push_back(t);
  }
  g->hub_ = n->addChild("truc");
  g->hub_->size = {radius * 1.7f, radius * 1.7f};
  g->hub_->spriteRef().picture = "shape:circle";
  g->hub_->sprite->tint = kSteel;
  Node* hole = g->hub_->addChild("lo");
  hole->size = {radius * 0.55f, radius * 0.55f};
  hole->spriteRef().picture = "shape:circle";
  hole->sprite->tint = kSteelDark;
  g->turn();
  return g;
}

void BanhRang::fixedUpdate(double dt) {
  // fmod keeps the sign of the sum, so a negative chieu holds z between -360 and 0; 350 plus 20
  // degrees wraps to 10.
  z = std::fmod(z + static_cast<float>(dt) * speed * chieu, 360.0f);
  turn();
}

void BanhRang::turn() {
  const float rad = std::numbers::pi_v<float> / 180.0f;
  for (size_t k = 0; k < teeth_.size(); ++k) {
    // Teeth stand 45 degrees apart: at z = 30, tooth 2 is at 30 + 360 * 2 / 8 = 120 degrees.
    float a = (z + 360.0f * static_cast<float>(k) / kTeeth) * rad;
    teeth_[k]->localPosition = {radius_ * 0.9f * std::cos(a), radius_ * 0.9f * std::sin(a)};
  }
  // The gear lies on the picture it turns on.
  const Node* on = node().parent();
  const Node* pic = on ? on->childNamed("pic") : nullptr;
  const int base = pic && pic->sprite ? pic->sprite->order : 0;
  if (base == orderBase_) return;
  orderBase_ = base;
  for (Node* t : teeth_) t->spriteRef().order = base + 1;
  hub_->spriteRef().order = base + 2;
  // child(0) is the hole, the only child build gives the hub.
  hub_->child(0)->spriteRef().order = base + 3;
}

}  // namespace farmisle
