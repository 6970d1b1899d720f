#include "world/odat_mo_rong.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "ui/effects/hieu_ung_click_nha.h"
#include "world/building_template.h"
#include "world/dialog_mo_rong_dat.h"

namespace farmisle {

bool OdatMoRong::opened() const { return unLock == 2 || game().store().hasKey(keys::damorong(node().name())); }

// Open land (from the scene or bought) clears its cells; locked land takes them.
void OdatMoRong::applyCells() {
  Manager& m = game().need<Manager>();
  node().setWorldPosition(m.posStart(node().worldPosition()));
  node().depth = 0;
  const int32_t v = opened() ? 0 : 1;
  forEachFootprintPoint(node(), grid, [&m, v](Vec2 w) {
    if (v)
      m.SetArray(w);
    else
      m.RemoveArray(w);
  });
}

void OdatMoRong::start() {
  applyCellsOnce();
  if (unLock == 2) {
    showLook();
    for (const std::string& n : tiepGiap)
      if (OdatMoRong* o = neighbour(n); o && o->unLock == 0) o->BatBongBay();
  }
  // A bought parcel opens again, fireworks included; its cells were cleared before anything
  // standing on it marked its own, so they are left alone now.
  if (game().store().hasKey(keys::damorong(node().name()))) open(false);
  check();
  if (Node* land = node().child(0))
    if (Node* bong = node().child(1)) bong->spriteRef().order = drawOrderForHeight(land->worldPosition().y) + 1;
}

void OdatMoRong::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e) || unLock != 1) return;
  if (Tutorial::of(game()).running()) return;  // no land is bought during the tour
  game().need<DialogMoRongDat>().Open(node().name());
}

OdatMoRong* OdatMoRong::neighbour(const std::string& name) const {
  Node* n = game().scene().find(name);
  return n ? n->get<OdatMoRong>() : nullptr;
}

void OdatMoRong::MoKhoa() { open(true); }

void OdatMoRong::open(bool clearCells) {
  if (Node* land = node().child(0)) game().need<Manager>().BanPhaoHoa(land->worldPosition());
  unLock = 2;
  showLook();
  for (const std::string& n : tiepGiap)
    if (OdatMoRong* o = neighbour(n); o && o->unLock == 0) o->BatBongBay();
  if (clearCells) setArrayVe0();
  game().store().setInt(keys::damorong(node().name()), 1);
}

void OdatMoRong::BatBongBay() {
  unLock = 1;
  showLook();
}

void OdatMoRong::setArrayVe0() {
  Manager& m = game().need<Manager>();
  forEachFootprintPoint(node(), grid, [&m](Vec2 w) { m.RemoveArray(w); });
}

void OdatMoRong::check() {
  if (unLock == 0)
    if (Node* bong = node().child(1)) bong->setActive(false);
}

// The look of each state: the wooded land and the balloon while buyable, nothing once open.
void OdatMoRong::showLook() {
  Node* land = node().child(0);
  Node* bong = node().child(1);
  if (unLock == 2) {
    if (land) land->setActive(false);
    if (bong) bong->setActive(false);
    node().area.reset();
    return;
  }
  if (land) land->spriteRef().tint = unLock == 1 ? kBuyableTint : kLockedTint;
  if (bong) bong->setActive(unLock == 1);
}

Node* placeLandParcel(Game& game, const Manager& m, const ParcelLayout& p) {
  Node* n = game.scene().world().addChild(p.name);
  n->setWorldPosition(m.cellCornerWorld(p.cell.nx, p.cell.nz));
  auto* bounce = n->add<HieuUngClickNha>();  // first: it bounces before the dialog opens
  auto* o = n->add<OdatMoRong>();
  o->grid = footprintGrid(m, p.sizeX, p.sizeZ);
  o->tiepGiap = p.tiepGiap;
  o->unLock = p.unLock;

  const Vec2 mid = footprintMiddle(m, p.sizeX, p.sizeZ);
  const float width = footprintWidth(m, p.sizeX, p.sizeZ);
  Node* land = n->addChild("land");
  bounce->target = land;
  land->localPosition = mid;
  land->size = {width, width * m.W_H_RATE};
  land->spriteRef().picture = m.content().island.parcelPicture;
  land->sprite->tint = p.unLock == 1 ? OdatMoRong::kBuyableTint : OdatMoRong::kLockedTint;
  Node* bong = n->addChild("bong");
  bong->localPosition = mid + Vec2{0, width * 0.12f};
  bong->size = {width * 0.16f, width * 0.16f};
  bong->spriteRef().picture = m.content().island.balloonPicture;
  // The tap area is the rectangle inside the rhombus, so neighbours' areas never overlap.
  n->area = Area{false, 0, {width * 0.5f, width * m.W_H_RATE * 0.5f}, mid};
  return n;
}

}  // namespace farmisle
