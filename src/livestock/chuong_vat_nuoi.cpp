/*
 * Runs one animal pen on the map. install builds its nodes, start fills them from the save, and
 * update animates the animals that are eating. A tap collects waiting products into the warehouse
 * or, when none wait, opens the pen's dialog. The save keys are built from the pen node's name, so
 * that name ties the pen to its saved animals.
 */
#include "livestock/chuong_vat_nuoi.h"

#include <cmath>

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "inventory/item_ref.h"
#include "inventory/stock.h"
#include "livestock/dialog_vat_nuoi.h"
#include "livestock/livestock_rules.h"
#include "livestock/ob_vat_nuoi.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "world/building_template.h"

namespace farmisle {

namespace {

constexpr Color kHungryTint{170, 160, 150, 255};

// Null for an id outside the catalogue; the icon helpers turn that into an empty picture, and
// ThuHoach collects nothing.
const DataVatNuoi::Vatnuoi* kindOf(const Game& g, int id) {
  const Content& c = *g.the<const Content>();
  if (id < 0 || static_cast<size_t>(id) >= c.vn.data.size()) return nullptr;
  return &c.vn.data[static_cast<size_t>(id)];
}

std::string productPicture(const Game& g, int id) {
  const Content& c = *g.the<const Content>();
  if (id < 0 || static_cast<size_t>(id) >= c.spNhaMay.data.size()) return "";
  return c.spNhaMay.data[static_cast<size_t>(id)].iconOpen;
}

// Goes through two catalogues: the pen's id picks the animal kind, whose idsanpham then picks the
// product.
std::string productIcon(const Game& g, int idChuong) {
  const auto* k = kindOf(g, idChuong);
  return k ? productPicture(g, k->idsanpham) : "";
}

// What the pen's animals eat, shown over them while they eat.
std::string feedIcon(const Game& g, int idChuong) {
  const auto* k = kindOf(g, idChuong);
  return k ? productPicture(g, k->idthucan) : "";
}

}  // namespace

ChuongVatNuoi* ChuongVatNuoi::install(Node& pen, const Manager& m, int idChuong, int sizeX, int sizeZ) {
  // A second call on the same pen returns the existing component, so the nodes below are not built
  // twice.
  if (auto* existing = pen.get<ChuongVatNuoi>()) return existing;
  const Vec2 mid = footprintMiddle(m, sizeX, sizeZ);
  const float width = footprintWidth(m, sizeX, sizeZ);

  Node* ds = pen.addChild("dsVatNuoi");
  ds->localPosition = mid;
  // Each possible slot gets a timer, owned or not. They are added in slot order because timer(k)
  // finds them by child index.
  for (int k = 0; k < vatnuoi::kMaxAnimals; ++k) {
    Node* a = ds->addChild("ObVatNuoi" + std::to_string(k));
    auto* t = a->add<ObVatNuoi>();
    t->idChuong = idChuong;
    t->idVatNuoi = k;
  }

  // The product waiting, in a bubble over the pen.
  Node* icon = pen.addChild("IconSanPhamVN");
  icon->localPosition = mid + Vec2{0, width * 0.42f};
  icon->size = {width * 0.34f, width * 0.34f};
  icon->area = Area{};
  Sprite& bubble = icon->spriteRef();
  bubble.picture = "shape:circle";
  bubble.tint = Color{255, 248, 228, 235};
  Node* pic = icon->addChild("icon");
  pic->size = icon->size * 0.78f;
  pic->spriteRef();
  icon->add<IconSanPhamVN>();
  icon->setActive(false);

  Node* eating = pen.addChild("iconDangAn");
  eating->localPosition = mid + Vec2{width * 0.3f, width * 0.3f};
  eating->size = {width * 0.22f, width * 0.22f};
  eating->spriteRef();
  eating->setActive(false);

  auto* c = pen.add<ChuongVatNuoi>();
  // start reads these fields for the icons, so they have to be set before it runs.
  c->idChuong = idChuong;
  c->dsVatNuoi = ds;
  c->iconSanPham = icon;
  c->iconDangAn = eating;
  return c;
}

const std::string& ChuongVatNuoi::C() const { return node().name(); }

// Null when the slot's node or its component is missing, so callers check the result.
ObVatNuoi* ChuongVatNuoi::timer(int k) const {
  Node* n = dsVatNuoi ? dsVatNuoi->child(static_cast<size_t>(k)) : nullptr;
  return n ? n->get<ObVatNuoi>() : nullptr;
}

void ChuongVatNuoi::start() {
  SaveStore& s = game().store();
  // The missing key marks a new pen. A pen with any saved count, even 0, is left as it is.
  if (!s.hasKey(keys::slvatnuoi(C()))) {
    // A new pen owns one hungry animal.
    s.setInt(keys::slvatnuoi(C()), 1);
    s.setInt(keys::timevatnuoi(0, C()), 0);
    s.setString(keys::trangthaivatnuoi(0, C()), vatnuoi::doi);
  }
  if (iconSanPham)
    if (Node* pic = iconSanPham->child(0)) pic->spriteRef().picture = productIcon(game(), idChuong);
  if (iconDangAn) iconDangAn->spriteRef().picture = feedIcon(game(), idChuong);
  // Whether the bubble shows is derived from the saved animal states, so products left waiting in
  // an earlier session show again.
  if (vatnuoi::readyCount(s, C()) > 0) HienIconSP();
  veVatNuoi();
}

void ChuongVatNuoi::HienIconSP() {
  if (iconSanPham) iconSanPham->setActive(true);
}
void ChuongVatNuoi::AnIconSP() {
  if (iconSanPham) iconSanPham->setActive(false);
}

// The three animals on the pen stand for its first three: hidden when not owned, greyed
// while hungry; eating ones chew (update).
void ChuongVatNuoi::veVatNuoi() {
  // The animal pictures are the children of the pen's first grandchild; without that node there is
  // nothing to draw.
  Node* nha = node().child(0);
  Node* pic = nha ? nha->child(0) : nullptr;
  if (!pic) return;
  const SaveStore& s = game().store();
  int n = vatnuoi::owned(s, C());
  for (size_t k = 0; k < pic->childCount(); ++k) {
    Node* a = pic->child(k);
    int slot = static_cast<int>(k);
    // Slots count from 0, so with 2 owned, slots 0 and 1 show and slot 2 hides.
    a->setActive(slot < n);
    std::string st = vatnuoi::state(s, slot, C());
    if (a->sprite) a->sprite->tint = st == vatnuoi::doi ? kHungryTint : colors::white;
    // Undoes the last chewing frame once an animal no longer eats. copysign keeps a mirrored
    // animal facing its way: an x scale of -1.03 becomes -1.
    if (st != vatnuoi::an) a->localScale = {std::copysign(1.f, a->localScale.x), 1};
  }
}

void ChuongVatNuoi::update(double dt) {
  t_ += dt;
  // The bubbles stand in front of the pen, wherever it is moved.
  const int order = node().sprite ? node().sprite->order : 0;
  if (iconSanPham) {
    // The picture lies one above its bubble: a pen at order 10 puts the bubble at 13 and the
    // picture at 14.
    iconSanPham->spriteRef().order = order + 3;
    if (Node* pic = iconSanPham->child(0)) pic->spriteRef().order = order + 4;
  }
  if (iconDangAn) iconDangAn->spriteRef().order = order + 3;
  Node* nha = node().child(0);
  Node* pic = nha ? nha->child(0) : nullptr;
  if (!pic || !nha->active()) return;
  for (size_t k = 0; k < pic->childCount() && k < static_cast<size_t>(vatnuoi::kMaxAnimals); ++k) {
    ObVatNuoi* t = timer(static_cast<int>(k));
    // Only a slot with time left moves; the others keep the scale veVatNuoi gave them.
    if (!t || t->time <= 0) continue;
    // About one chew a second, with each slot shifted by 1.7 radians so that the animals do not
    // move in step.
    float bob = static_cast<float>(std::sin(t_ * 6.0 + static_cast<double>(k) * 1.7));
    Node* a = pic->child(k);
    // The animal widens as it flattens: at bob 1 the scale is 1.04 by 0.94, at -1 it is 0.96 by
    // 1.06. Only the sign of the old x is reused, so the changes do not add up over the frames.
    a->localScale = {std::copysign(1.f + 0.04f * bob, a->localScale.x), 1.f - 0.06f * bob};
  }
}

// ---- collecting ----------------------------------------------------------------------------

bool ChuongVatNuoi::ThuHoach() {
  SaveStore& s = game().store();
  const int n = vatnuoi::readyCount(s, C());
  const auto* kind = kindOf(game(), idChuong);
  // With nothing ready, a bubble still showing is out of date and is hidden.
  if (n == 0 || !kind) {
    AnIconSP();
    return false;
  }
  Vec2 at = iconSanPham ? iconSanPham->worldPosition() : node().worldPosition();
  Stock stock(game());
  // Storing comes before any slot is emptied and is all or nothing: 3 ready with room for 2 stores
  // none, and the notice shows at the bubble.
  if (!stock.putIn({LoaiKho::sanpham, kind->idsanpham}, n, at)) return false;  // full: all stay ready
  // The same state that readyCount counted is tested per slot, so hungry and eating animals are
  // passed over.
  for (int k = 0; k < vatnuoi::kMaxAnimals; ++k)
    if (vatnuoi::state(s, k, C()) == vatnuoi::thuhoach)
      if (ObVatNuoi* t = timer(k)) t->thuHoach();
  game().need<Manager>().iconFlySanPham(node().child(0) ? node().child(0)->worldPosition() : at, n,
                                        productIcon(game(), idChuong));
  game().need<BtnSetting>().thuHoach();
  AnIconSP();
  veVatNuoi();
  // The dialog is shared by the pens, so it is refreshed only while open on this one.
  if (auto& d = game().need<DialogVatNuoi>(); d.tenOB == C() && d.isOpen()) d.showSLVatNuoi();
  return true;
}

// ---- the tap -------------------------------------------------------------------------------

void ChuongVatNuoi::onPointerDown(const PointerEvent& e) {
  tap_.press(e);
  vitricu = tap_.vitricu;
  mouseTime = tap_.mouseTime;
}

void ChuongVatNuoi::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  SaveStore& s = game().store();
  // Taps do nothing until the save holds this pen's hoanthanhxay key.
  if (!s.hasKey(keys::hoanthanhxay(C()))) return;
  Tutorial& tour = Tutorial::of(game());
  if (tour.running()) {
    // The tutorial branch comes before the bubble check, so at its step a tap opens the dialog
    // even when products wait.
    if (!tour.at(tour::kTapPen)) return;
    tour.uses(tour::Role::Pen, C());
    openDialog();
    tour.complete(tour::kTapPen);
    return;
  }
  if (iconSanPham && iconSanPham->active()) {
    ThuHoach();
    return;
  }
  openDialog();
}

void ChuongVatNuoi::openDialog() {
  // Pens count from 0 but the sound call from 1, so pen 0 asks for sound 1.
  game().need<BtnSetting>().SoundVatnuoi(idChuong + 1);
  game().need<DialogVatNuoi>().Open(C(), idChuong);
}

// A tap on the bubble collects under the same building condition as a tap on the pen, but does
// nothing during the tutorial, whatever the step.
void IconSanPhamVN::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  if (auto* pen = node().getInParent<ChuongVatNuoi>()) {
    if (!game().store().hasKey(keys::hoanthanhxay(pen->C()))) return;
    if (Tutorial::of(game()).running()) return;
    pen->ThuHoach();
  }
}

}  // namespace farmisle
