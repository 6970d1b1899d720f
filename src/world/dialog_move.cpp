/*
 * Shows a bar of three round buttons under the building being placed and passes their presses on
 * to it. Open stores the building's node name and shows the bar; while it is open, each update
 * finds the building by that name and moves the bar beneath it. Whether a spot is accepted is
 * decided in GridObject, whose handlers call CLose when the placing ends.
 */
#include "world/dialog_move.h"

#include <algorithm>

#include "core/keys.h"
#include "core/tutorial.h"
#include "platform/camera.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/widgets.h"
#include "world/grid_object.h"

namespace farmisle {

namespace {

Node* roundButton(Node& bar, const char* name, const char* picture, float x, Color face, std::function<void()> fn) {
  Node* b = ui::iconButton(bar, name, "shape:circle", {x, 0}, {76, 76}, std::move(fn));
  b->sprite->tint = face;
  ui::image(*b, "icon", picture, {0, 0}, {46, 46});
  return b;
}

void click(Game& g) { g.need<BtnSetting>().click(); }

}  // namespace

DialogMove* DialogMove::build(Game& game) {
  Node* root = game.scene().overlay().addChild("DialogMove");
  // Kept on the screen, the bar may come to a corner where a button of the HUD stands (the road
  // button stays while the rest of the HUD hides): it is the one control while placing, so it
  // lies over them.
  root->sortingOrder = 1;
  auto* d = root->add<DialogMove>();
  d->registerInstance<DialogMove>(d);
  Node* bar = root->addChild("bar");
  bar->size = kBarSize;
  Node* bg = ui::panel(*bar, "bg", {0, 0}, kBarSize);
  bg->sprite->corner = kBarSize.y / 2;
  bg->child(0)->sprite->corner = kBarSize.y / 2 - 5;
  roundButton(*bar, "btnNo", "emoji:274C", -88, ui::style::red, [d] {
    d->btnNo();
  })->add<ui::BackButton>(ui::BackButton::Role::Cancel);
  d->buttonYes = roundButton(*bar, "btnYes", "emoji:2714", 88, ui::style::green, [d] { d->btnYes(); });
  roundButton(*bar, "btnRotate", "emoji:1F504", 0, ui::style::blue, [d] { d->btnRotate(); });
  bar->setActive(false);
  return d;
}

// The name is set before place(), which finds the building by it. Placing at once keeps the bar
// from showing at its last spot until the next update.
void DialogMove::Open(const std::string& name) {
  tenOB = name;
  if (Node* bar = node().child(0)) bar->setActive(true);
  place();
}

void DialogMove::CLose() {
  if (Node* bar = node().child(0)) bar->setActive(false);
}

bool DialogMove::isOpen() const {
  Node* bar = node().child(0);
  return bar && bar->active();
}

// Callers must test for null: a cancelled purchase destroys its building while tenOB keeps the
// name.
GridObject* DialogMove::target() const {
  Node* n = game().scene().find(tenOB);
  return n ? n->get<GridObject>() : nullptr;
}

// The bar stays open if the building turns the confirmation down, as when its price can no longer
// be paid.
void DialogMove::btnYes() {
  click(game());
  if (GridObject* g = target()) g->btnYes();
}

void DialogMove::btnNo() {
  if (Tutorial::of(game()).running()) return;
  click(game());
  if (GridObject* g = target()) g->btnNo();
}

void DialogMove::btnRotate() {
  click(game());
  if (GridObject* g = target()) g->btnRotate();
}

void DialogMove::update(double) {
  if (isOpen()) place();
}

Rect DialogMove::barAt(Vec2 s) {
  // Half the bar plus the margin is 138 + 12 = 150 across and 48 + 12 = 60 down. A corner at (40,
  // -20) gives a centre of (40, 46), which is clamped to (150, 60).
  float x = std::clamp(s.x, kBarSize.x / 2 + 12, kScreenWidth - kBarSize.x / 2 - 12);
  float y = std::clamp(s.y + kBarSize.y / 2 + 18, kBarSize.y / 2 + 12, kScreenHeight - kBarSize.y / 2 - 12);
  return Rect::centred({x, y}, kBarSize);
}

// Just under the building's lowest corner.
void DialogMove::place() {
  Node* bar = node().child(0);
  GridObject* g = target();
  if (!bar || !g) return;
  bar->localPosition = barAt(game().camera().worldToScreen(g->node().worldPosition())).centre();
}

}  // namespace farmisle
