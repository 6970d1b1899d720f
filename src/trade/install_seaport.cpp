/*
 * Builds the port dialog and one boat per entry of the island's boat list, then attaches CangBien
 * to the port building if it lacks one. Boats are added to the dialog in list order and carry
 * their list index as `id`.
 */
#include "trade/install_seaport.h"

#include "core/manager.h"
#include "platform/game.h"
#include "trade/cang_bien.h"
#include "trade/dialog_cang_bien.h"
#include "trade/thuyen.h"
#include "ui/effects/hieu_ung_click_nha.h"
#include "world/building_template.h"

namespace farmisle {

namespace {

constexpr float kBoatSize = 2.2f;

// Places the boat at its start cell and hangs two pictures on it: `di` as drawn and `ve` mirrored.
// `ve` and the goods bubble start hidden.
Thuyen* buildBoat(Game& game, const Manager& m, const BoatLayout& l, int i) {
  Node* n = game.scene().world().addChild(l.name);
  auto* t = n->add<Thuyen>();
  t->id = i;
  t->posStart = m.cellCentreWorld(l.posStart.nx, l.posStart.nz);
  t->posEnd = m.cellCentreWorld(l.posEnd.nx, l.posEnd.nz);
  n->setWorldPosition(t->posStart);
  n->size = {kBoatSize, kBoatSize};
  n->area = Area{};
  n->add<HieuUngClickNha>();
  // Moored below the port, boats and their goods bubbles draw in front of it.
  n->spriteRef().order = drawOrderForHeight(t->posStart.y);
  // The boat's parts take their order from this value. If it is 40, both pictures draw at 40, the
  // bubble at 41 and its icon at 42, so the icon stays on top.
  const int order = n->sprite->order;
  Node* di = n->addChild("di");
  di->size = n->size;
  di->spriteRef().picture = l.picture;
  di->sprite->order = order;
  Node* ve = n->addChild("ve");
  ve->size = n->size;
  ve->spriteRef().picture = l.picture;
  ve->sprite->order = order;
  ve->sprite->flipX = true;
  ve->setActive(false);
  Node* bubble = n->addChild("bubble");
  bubble->localPosition = {0, kBoatSize * 0.95f};
  bubble->size = {kBoatSize * 0.7f, kBoatSize * 0.7f};
  bubble->spriteRef().picture = "shape:circle";
  bubble->sprite->tint = Color{255, 248, 228, 235};
  bubble->sprite->order = order + 1;
  Node* icon = bubble->addChild("icon");
  icon->size = bubble->size * 0.78f;
  icon->spriteRef().order = order + 2;
  bubble->setActive(false);
  t->di = di;
  t->ve = ve;
  t->bubble = bubble;
  return t;
}

}  // namespace

void installSeaport(Game& game, Manager& m) {
  auto* d = DialogCangBien::build(game);
  const auto& boats = m.content().island.boats;
  for (size_t i = 0; i < boats.size(); ++i) d->mangThuyen.push_back(buildBoat(game, m, boats[i], static_cast<int>(i)));
  if (Node* port = game.scene().find("nha_quanly"))
    if (!port->get<CangBien>()) port->add<CangBien>();
}

}  // namespace farmisle
