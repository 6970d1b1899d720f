/*
 * Puts reward icons, the warehouse icon's cues and sparkles on the overlay, behind the
 * FlyInService interface. Effects start at a map point, which is converted to a screen position
 * through the camera; each flying icon then carries its own reward data in a RecieveCoin.
 */
#include "ui/flyins/fly_ins.h"

#include <memory>
#include <vector>

#include "core/manager.h"
#include "platform/game.h"
#include "ui/effects/sparkle.h"
#include "ui/flyins/icon_kho_animation.h"
#include "ui/flyins/recieve_coin.h"

namespace farmisle {

// fly stores its kind directly as RecieveCoin's id, so the two sets of values must agree.
static_assert(static_cast<int>(FlyInService::kExp) == RecieveCoin::kExp &&
              static_cast<int>(FlyInService::kUsd) == RecieveCoin::kUsd &&
              static_cast<int>(FlyInService::kCoin) == RecieveCoin::kCoin &&
              static_cast<int>(FlyInService::kSanPham) == RecieveCoin::kSanPham);

namespace {

constexpr char kLayer[] = "flyIns";

// The fly-ins' own layer, just above the HUD they fly to: a dialog opens at the end of the
// overlay, so every dialog, the tour's dimmer, the notices and an ad's cover draw over them.
Node& layer(Scene& scene) {
  // Made on first use and then found again by name. With "GUI" at index 2 the layer goes in at 3;
  // without a "GUI" it goes to the bottom.
  Node& overlay = scene.overlay();
  if (Node* l = overlay.childNamed(kLayer)) return *l;
  Node* hud = overlay.childNamed("GUI");
  return *overlay.adopt(std::make_unique<Node>(kLayer), hud ? hud->siblingIndex() + 1 : 0);
}

}  // namespace

FlyIns* FlyIns::install(Manager& manager) {
  auto* f = manager.node().add<FlyIns>();
  f->manager_ = &manager;
  f->registerInstance<FlyInService>(f);
  return f;
}

void FlyIns::fly(Kind kind, Vec2 pos, int32_t amount, const std::string& icon, bool credit) {
  Scene& scene = game().scene();
  Node* n = scene.spawn(manager_->iconFly, layer(scene), "iconFly");
  n->localPosition = game().camera().worldToScreen(pos);
  if (auto* f = n->get<RecieveCoin>()) {
    f->id = kind;
    f->numberCoin = amount;
    f->origin = pos;
    f->credit = credit;
    // An empty name leaves the icon's own picture setting alone.
    if (!icon.empty()) f->spNhaMay = icon;
  }
}

void FlyIns::landAll() {
  // Looks the layer up directly, so that landing with nothing in flight does not create one.
  Node* l = game().scene().overlay().childNamed(kLayer);
  if (!l) return;
  // The icons are gathered before the first one lands, so a landing that changes the layer's
  // children cannot disturb the walk.
  std::vector<RecieveCoin*> flying;
  for (auto& c : l->children())
    if (auto* f = c->destroyed() ? nullptr : c->get<RecieveCoin>()) flying.push_back(f);
  for (RecieveCoin* f : flying) f->landNow();
}

void FlyIns::warehouseIcon(WarehouseIcon cue) {
  Node* k = game().scene().find("iconKho");
  auto* anim = k ? k->get<IconKhoAnimation>() : nullptr;
  // A scene without the warehouse icon ignores the cue.
  if (!anim) return;
  switch (cue) {
    case WarehouseIcon::Play:
      anim->play();
      break;
    case WarehouseIcon::KeepMoving:
      anim->check = false;
      break;
    case WarehouseIcon::Settle:
      anim->check = true;
      break;
  }
}

void FlyIns::sparkle(const std::function<void(Node&)>& effect, const std::string& name, int order, Vec2 pos,
                     double life) {
  Scene& scene = game().scene();
  Node* n = scene.spawn(effect, scene.overlay(), name);
  n->sortingOrder = order;
  n->localPosition = game().camera().worldToScreen(pos);
  // The position above is only the starting one; with the map point set, the sparkle stays over it
  // as the camera moves.
  if (auto* s = n->get<Sparkle>()) s->worldPoint = pos;
  scene.destroyAfter(n, life);
}

}  // namespace farmisle
