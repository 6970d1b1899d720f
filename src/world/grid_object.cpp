#include "world/grid_object.h"

#include "core/feature_hooks.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "platform/mesh.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/widgets/widgets.h"
#include "world/building_record.h"
#include "world/building_rules.h"
#include "world/building_template.h"
#include "world/dialog_move.h"
#include "world/lift_animation.h"
#include "world/luoi.h"
#include "world/scene_cells.h"
#include "world/site_panel.h"

namespace farmisle {

// ---- small helpers ---------------------------------------------------------------------------

Manager& GridObject::manager() const { return game().need<Manager>(); }
SaveStore& GridObject::store() const { return game().store(); }
const std::string& GridObject::name() const { return node().name(); }
bool GridObject::tutorial() const { return Tutorial::of(game()).running(); }
// A drag onto a free spot and a confirmation complete the tour's placing steps.
void GridObject::completePlacing() { Tutorial::of(game()).complete(tour::kDragBuildingSteps); }
void GridObject::completePlaced() { Tutorial::of(game()).complete(tour::kConfirmSteps); }
// Moved onto a taken spot while the tour asks to confirm: it asks for the drag again.
void GridObject::placingUndone() { Tutorial::of(game()).undone(tour::kConfirmSteps); }

void GridObject::show(size_t child, bool on) {
  if (Node* c = node().child(child)) c->setActive(on);
  // The site's panel rests while its site is hidden.
  if (child == 2 && on) {
    if (!site_) site_ = node().get<SitePanel>();
    if (site_) site_->resume();
  }
}

void GridObject::setFootprint(int32_t v) {
  Manager& m = manager();
  forEachFootprintPoint(node(), grid, [&m, v](Vec2 w) {
    if (v == 0)
      m.RemoveArray(w);
    else if (v == 1)
      m.SetArray(w);
    else {
      Cell c = m.cellAt(w);
      if (m.inMap(c.nx, c.nz)) m.cell(m.myArray, c.nx, c.nz) = v;
    }
  });
}

bool GridObject::footprintFree() const {
  const Manager& m = manager();
  bool free = true;
  forEachFootprintPoint(node(), grid, [&m, &free](Vec2 w) {
    free = m.valueAt(w) == 0;
    return free;
  });
  return free;
}

// ---- restore ---------------------------------------------------------------------------------

void GridObject::start() {
  Manager& m = manager();
  SaveStore& s = store();
  const std::string& n = name();
  // Zones and parcels first: a parcel opened under this building clears its land before it.
  applySceneCells(m);

  const bool placed = s.hasKey(keys::x(n));
  if (placed) {
    node().setWorldPosition({s.getFloat(keys::x(n)), s.getFloat(keys::y(n))});
    node().depth = 0;
  }
  if (check == 1) {
    node().setWorldPosition(m.posStart(node().worldPosition()));
    node().depth = 0;
  } else if (placed) {
    node().setWorldPosition(m.posStart(node().worldPosition()));
    node().depth = 0;
    setFootprint(1);
  } else {
    Manager::Point3 p = m.posNew(node().worldPosition());
    node().setWorldPosition(p.xy());
    node().depth = p.z;
  }
  if (cosan) setFootprint(1);

  if (check == 1) {
    s.setFloat(keys::x(n), node().worldPosition().x);
    s.setFloat(keys::y(n), node().worldPosition().y);
    checkHoanThanh = true;
  } else if (check == 2) {
    checkHoanThanh = true;
  } else if (s.hasKey(keys::timexay(n))) {
    luuTime();
  } else if (placed) {
    checkHoanThanh = true;
  }

  if (Node* lift = node().child(1)) anim = lift->get<LiftAnimation>();
  if (s.getInt(keys::quay(n)) == 2) {
    mirrored_ = true;
    mirrorChildren();
  }
  setOder();
}

// ---- press, hold and drag --------------------------------------------------------------------

void GridObject::onPointerDown(const PointerEvent&) {
  if (game().input().pointerOverUI()) return;
  if (checkMove) {
    manager().LockCam();  // the drag moves the building, not the map
    return;
  }
  if (tutorial() || codinh) return;
  posOld = node().worldPosition();
  posOldZ = node().depth;
  if (store().getInt(keys::move) == 1) {
    cancel(move);
    move = after(kHoldSeconds, [this] {
      move = {};
      // Its own cells are free to it: freed before the spot is tested, it may go straight back.
      setFootprint(0);
      BeginMove();
    });
  }
}

void GridObject::onPointerUp(const PointerEvent&) {
  // A release cancels a hold even over the interface: the finger has left the building.
  if (!checkMove) cancel(move);
  manager().UnlockCam();
  // The tour's player, left with a greyed tick, is told why.
  if (checkMove && taken_ && tutorial())
    game().need<ThongBaoController>().hienThongBao(
        LoaiKey::khongthedatoday, 0, node().child(0) ? node().child(0)->worldPosition() : node().worldPosition());
}

void GridObject::onDrag(const PointerEvent& e) {
  if (!checkMove) return;
  Manager::Point3 p = manager().posNew(e.world);
  Vec2 before = node().worldPosition();
  node().setWorldPosition(p.xy());
  node().depth = p.z;
  Vec2 d = p.xy() - before;
  if (d.x * d.x + d.y * d.y >= 1e-10f) checkTrung();
}

// ---- lifting and the tint --------------------------------------------------------------------

void GridObject::letGo() {
  if (game().input().grabbed() == &node()) game().input().grab(nullptr);
}

void GridObject::BeginMove() {
  checkTrung();
  store().setInt(keys::move, 2);
  game().need<DialogMove>().Open(name());
  checkMove = true;
  // Every press on its picture or its cells moves it now, whatever lies there too.
  game().input().grab(&node());
  show(0, false);
  if (!checkHoanThanh) show(2, false);
  show(1, true);
  cancel(drop_);
  setOder();
  manager().LockCam();
  batLuoi(manager());
}

void GridObject::checkTrung() {
  if (!footprintFree()) {
    ChuyenMauDo();
    placingUndone();
    return;
  }
  completePlacing();
  maubt();
}

void GridObject::ChuyenMauDo() {
  taken_ = true;
  if (Node* yes = game().need<DialogMove>().buttonYes) ui::setEnabled(*yes, false);
  applyTint(kTakenTint);
}

void GridObject::maubt() {
  taken_ = false;
  if (Node* yes = game().need<DialogMove>().buttonYes) ui::setEnabled(*yes, true);
  applyTint(kFreeTint);
}

void GridObject::applyTint(Color c) {
  if (tint_ == c && tinted_) return;
  tint_ = c;
  tinted_ = true;
  Node* lift = node().child(1);
  // The floating picture shows the spot's state too: reddened while it cannot stand there.
  if (Node* huong = lift ? lift->child(0) : nullptr; huong && huong->sprite)
    huong->sprite->tint = c == kTakenTint ? Color{255, 120, 110, 225} : Color{255, 255, 255, 225};
  Node* fp = lift ? lift->child(1) : nullptr;
  if (!fp) return;
  if (auto* mesh = fp->get<Mesh>())
    for (MeshVertex& v : mesh->vertices) v.color = c;
  if (fp->sprite) fp->sprite->tint = c;
}

// ---- the placement bar -----------------------------------------------------------------------

void GridObject::btnYes() {
  if (!checkMove || taken_) return;  // the confirm button is off while the spot is taken
  SaveStore& s = store();
  const std::string& n = name();
  const bool isNew = !s.hasKey(keys::x(n));
  if (isNew && inCatalogue()) {
    // The price is due now; a player who spent the money since choosing the row must wait.
    auto rec = buildingRecord(manager().content(), category(), id);
    if (auto refused = rec ? building_rules::canPay(s, *rec) : std::nullopt)
      return showRefusal(game(), *refused, node().child(0)->worldPosition());
  }
  completePlacing();
  node().depth = 0;
  s.setInt(keys::move, 1);
  game().need<DialogMove>().CLose();
  setFootprint(1);
  checkMove = false;
  letGo();
  setOder();
  haDat();
  tatLuoi(manager());
  s.setFloat(keys::x(n), node().worldPosition().x);
  s.setFloat(keys::y(n), node().worldPosition().y);
  if (isNew) confirmNew();
  completePlaced();
}

// A purchase is paid and counted only now, by category.
void GridObject::confirmNew() {
  SaveStore& s = store();
  Manager& m = manager();
  const std::string& n = name();
  show(2, true);
  show(0, false);
  startConstruction();
  if (!s.hasKey(keys::quay(n))) s.setInt(keys::quay(n), 1);
  if (inCatalogue()) {
    BuildingCategory cat = category();
    auto rec = buildingRecord(m.content(), cat, id);
    if (auto row = keys::shopRow(cat, stt)) s.setInt(*row, 1);
    s.setInt(keys::slnha(cat, id), s.getInt(keys::slnha(cat, id)) + 1);
    if (auto badge = keys::slicon(cat)) s.setInt(*badge, s.getInt(*badge) - 1);
    if (rec) {
      if (loai == Loai::nhadan) m.tangDan(rec->sodan);
      if (loai == Loai::nhacongdong) m.tangDanMax(rec->sodan);
      m.iconFlyExp(node().child(0)->worldPosition(), rec->exp);
      // Checked as the spot was confirmed, in this same step.
      building_rules::pay(game(), *rec);
    }
  }
  game().need<ShopBadges>().slIcon();
}

void GridObject::btnNo() {
  SaveStore& s = store();
  const std::string& n = name();
  Manager& m = manager();
  if (s.hasKey(keys::x(n))) {
    node().setWorldPosition(posOld);
    node().depth = 0;
    setFootprint(1);
    game().need<DialogMove>().CLose();
    s.setInt(keys::move, 1);
    checkMove = false;
    letGo();
    setOder();
    m.UnlockCam();
    haDat();
    tatLuoi(m);
    s.setFloat(keys::x(n), node().worldPosition().x);
    s.setFloat(keys::y(n), node().worldPosition().y);
  } else {
    // A purchase given up takes its mirror with it: the row bought again faces the usual way.
    s.deleteKey(keys::quay(n));
    game().need<DialogMove>().CLose();
    s.setInt(keys::move, 1);
    m.UnlockCam();
    tatLuoi(m);
    game().scene().destroy(&node());
  }
}

void GridObject::btnRotate() {
  SaveStore& s = store();
  const std::string& n = name();
  s.setInt(keys::quay(n), s.getInt(keys::quay(n)) == 2 ? 1 : 2);
  mirrored_ = !mirrored_;
  mirrorChildren();
}

void GridObject::mirrorChildren() {
  auto flip = [](Node* c) {
    if (c) c->localScale.x = -c->localScale.x;
  };
  flip(node().child(0));
  if (Node* lift = node().child(1)) flip(lift->child(0));
  if (!checkHoanThanh) {
    Node* site = node().child(2);
    flip(site);
    if (site) flip(site->child(0));
  }
}

// ---- the drop and the draw order -------------------------------------------------------------

void GridObject::haDat() {
  if (anim) anim->SetBool("hadat", true);
  cancel(drop_);
  drop_ = after(kDropSeconds, [this] {
    drop_ = {};
    show(1, false);
    if (checkHoanThanh)
      show(0, true);
    else
      show(2, true);
  });
}

// Every picture of the building follows its height: the building's own parts by rule, and
// whatever else stands on it (named parts, the warehouse's sign and fan, a garage's display)
// keeps its step in front of or behind the building, so a move re-sorts it all at once.
void GridObject::setOder() {
  Node* c0 = node().child(0);
  if (!c0) return;
  const int o = drawOrderForHeight(c0->worldPosition().y);
  const int base = checkMove ? kLiftedOrder : o;
  if (node().sprite) node().sprite->order = base;
  if (c0->sprite) c0->sprite->order = o;
  for (auto& c : c0->children())
    if (c->sprite) c->sprite->order = o;
  if (Node* site = node().child(2)) {
    if (site->sprite) site->sprite->order = base;
    for (auto& c : site->children())
      if (c->sprite) c->sprite->order = base;
  }
  // Pens: the three animals stand one step in front of the pen.
  if (loai == Loai::nhathuongmai && id <= 5 && c0->childCount() > 0)
    for (auto& a : c0->child(0)->children())
      if (a->sprite) a->sprite->order = o + 1;
  if (Node* extra = node().child(3))
    for (auto& c : extra->children())
      if (c->sprite) c->sprite->order = base + 2;
  const int shift = sorted_ ? base - sortedBase_ : 0;
  sorted_ = true;
  sortedBase_ = base;
  if (shift != 0) {
    std::vector<Node*> parts;
    for (size_t i = 4; i < node().childCount(); ++i) parts.push_back(node().child(i));
    while (!parts.empty()) {
      Node* p = parts.back();
      parts.pop_back();
      if (p->sprite) p->sprite->order += shift;
      if (auto* mesh = p->get<Mesh>()) mesh->order += shift;
      for (auto& c : p->children()) parts.push_back(c.get());
    }
  }
  reordered.emit();
}

}  // namespace farmisle
