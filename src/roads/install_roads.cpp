#include "roads/install_roads.h"

#include "core/manager.h"
#include "platform/game.h"
#include "roads/ob_duong.h"
#include "roads/oto_di.h"
#include "roads/ve_duong.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// The road button sits on the HUD's bottom row beside the shop; the panel along the bottom
// edge, clear of both, while road mode is on.
constexpr Vec2 kRoadButton{206, 650};
constexpr Vec2 kPanel{640, 652};
constexpr Vec2 kPanelSize{690, 100};

void buildPanel(Game& game, VeDuong& v) {
  Node* p = ui::panel(game.scene().overlay(), "dialogLamDuong", kPanel, kPanelSize);
  v.dialogLamDuong = p;
  ui::image(*p, "icon", "emoji:1F6E3", {-300, 0}, {60, 60});
  ui::LabelStyle hint = ui::bodyText();
  hint.wrap = true;
  hint.size = 20;
  v.txtLamDuong = ui::label(*p, "txtLamDuong", "Tap free cells to lay roads", {-112, 0}, {300, 80}, hint);
  VeDuong* pv = &v;
  v.btnHuyDuong = ui::button(
      *p, "huyDuong", {124, 0}, {150, 64}, "Remove", [pv] { pv->huyDuong(); }, ui::ButtonStyle::Info);
  ui::button(*p, "BatTatVeDuong", {268, 0}, {120, 64}, "Done", [pv] {
    pv->BatTatVeDuong();
  })->add<ui::BackButton>(ui::BackButton::Role::Cancel);
  p->setActive(false);
}

}  // namespace

void installRoads(Game& game, Manager& m) {
  VeDuong* v = m.node().add<VeDuong>();
  v->registerInstance<VeDuong>(v);
  for (const std::string& picture : m.content().island.mangXe) v->mangXe.push_back(OtoDi::xe(picture));

  Node* btn = ui::iconButton(game.scene().overlay(), "BatTatVeDuong", "shape:circle", kRoadButton, {92, 92},
                             [v] { v->BatTatVeDuong(); });
  btn->sprite->tint = ui::style::blue;
  ui::image(*btn, "icon", "emoji:1F6E3", {0, -2}, {58, 58});
  buildPanel(game, *v);

  // Tiles laid from now on, those restored at start and the island's own all carry ObDuong.
  Template base = m.obDuong;
  m.obDuong = [base](Node& n) {
    if (base) base(n);
    n.add<ObDuong>();
  };
  for (const auto& child : m.node().children())
    if (child->name().rfind("duong", 0) == 0 && !child->get<ObDuong>()) child->add<ObDuong>();
  for (const RoadLayout& r : m.content().island.roads)
    if (Node* n = game.scene().find(r.name))
      if (!n->get<ObDuong>()) n->add<ObDuong>()->coSan = true;
}

}  // namespace farmisle
