/*
 * Runs the cycle of customer orders at one house: wait, draw and save an order, show it in a
 * bubble, and start again once it is dealt with. The saved order is the source for check, which
 * reloads it whenever the stock changes and sets the ready mark and the balloon's colours. Two
 * delayed tasks drive the timing, wait_ for the next order and close_ for the closing bubble, and
 * both handles are also read as state.
 */
#include "trade/nha_dan.h"

#include <cmath>

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "trade/dialog_don_hang.h"
#include "trade/icon_dan.h"
#include "trade/order_rules.h"
#include "ui/widgets/widgets.h"
#include "world/building_template.h"

namespace farmisle {

namespace {
constexpr Color kReadyFace{255, 255, 255, 255};
constexpr Color kQuietFace{236, 232, 224, 190};
}  // namespace

// ---- the view ------------------------------------------------------------------------------

NhaDan* NhaDan::install(Node& h, const Manager& m, const BuildingLayout& l) {
  if (auto* existing = h.get<NhaDan>()) return existing;
  const Vec2 mid = footprintMiddle(m, l.sizeX, l.sizeZ);
  const float w = footprintWidth(m, l.sizeX, l.sizeZ);
  // The bubble is 0.6 of the footprint's width but at least 1.5: a width of 4 gives 2.4, while a
  // width of 2 would give 1.2 and is raised to 1.5.
  const float size = std::max(w * 0.6f, 1.5f);

  Node* bubble = h.addChild("iconDan");
  bubble->localPosition = mid + Vec2{w * 0.18f, w * 0.85f + size * 0.3f};
  bubble->size = {size, size};
  bubble->area = Area{};
  bubble->add<IconDan>();
  Node* balloon = bubble->addChild("balloon");
  balloon->size = {size, size};
  balloon->spriteRef().picture = "shape:circle";
  // The tail has to stay the balloon's first child, since check tints it through child(0).
  Node* tail = balloon->addChild("tail");
  tail->localPosition = {-size * 0.22f, -size * 0.46f};
  tail->size = {size * 0.22f, size * 0.22f};
  tail->spriteRef().picture = "shape:circle";
  Node* avatar = balloon->addChild("avatar");
  avatar->size = {size * 0.72f, size * 0.72f};
  avatar->spriteRef();
  Node* ready = ui::doneMark(*bubble, "ready", {size * 0.38f, -size * 0.32f}, size * 0.4f);
  bubble->setActive(false);

  auto* d = h.add<NhaDan>();
  d->bubble = bubble;
  d->balloon = balloon;
  d->avatar = avatar;
  d->ready = ready;
  return d;
}

const std::string& NhaDan::name() const { return node().name(); }
bool NhaDan::built() const { return game().store().hasKey(keys::hoanthanhxay(name())); }
Vec2 NhaDan::point() const { return bubble ? bubble->worldPosition() : node().worldPosition(); }

// ---- the order's life ----------------------------------------------------------------------

void NhaDan::start() {
  // Whatever comes into or leaves the warehouse may fill or break the current order.
  if (Signal<ItemRef>* changed = Stock::changed(game())) keep(changed->connect([this](ItemRef) { check(); }));
  if (built()) batdau();
}

void NhaDan::batdau() {
  // During a wait no order is current, so checkDonHang alone would let a second call through, and
  // hienDonHang would then restart the wait with a new time.
  if (checkDonHang || waiting()) return;  // the restore and the construction may both call
  SaveStore& s = game().store();
  if (!s.hasKey(keys::sldh(name()))) {
    hienDonHang();
    return;
  }
  checkDonHang = true;
  sldh = s.getInt(keys::sldh(name()));
  showBubble();
  check();
}

void NhaDan::hienDonHang() {
  // Dropping a pending wait keeps a single one running, so two orders can't arrive for one house.
  cancel(wait_);
  const int t = game().random().range(order_rules::kWaitMin, order_rules::kWaitMax);
  time = static_cast<float>(t);
  wait_ = after(t, [this] {
    // The handle is emptied before the order is made, so waiting() is already false when
    // giaoDonHang runs.
    wait_ = {};
    giaoDonHang();
  });
}

void NhaDan::giaoDonHang() {
  Game& g = game();
  SaveStore& s = g.store();
  checkDonHang = true;
  order_rules::Order o = order_rules::draw(*g.the<const Content>(), s.getInt(keys::level), g.random());
  // Saving has to come before check, which loads the order from the store and not from this local
  // copy.
  order_rules::save(s, name(), o);
  sldh = static_cast<int>(o.lines.size());
  money = o.money;
  showBubble();
  check();
}

void NhaDan::showBubble() {
  // A close still pending from the last order would otherwise hide the bubble that is being shown
  // now.
  cancel(close_);
  const Content& c = *game().the<const Content>();
  const auto& faces = c.island.avatar;
  const int k = game().store().getInt(keys::iconkhachhang(name()));
  // The saved index is held within the list: with 5 portraits a saved 9 shows the last, index 4.
  // An empty list leaves the picture unchanged.
  if (!faces.empty()) avatar->spriteRef().picture = faces[static_cast<size_t>(std::clamp<int>(k, 0, faces.size() - 1))];
  bubble->localScale = {1, 1};
  bubble->setActive(true);
  setUpdating(true);
}

// Lines of one item are counted together: two lines of 2 wheat need 4.
void NhaDan::check() {
  // dem tests each line by itself, so with 2 wheat in stock two lines of 2 wheat both count. That
  // is why readiness is taken from canDeliver and not from dem reaching sldh.
  dem = 0;
  checkHoanThanh = false;
  if (checkDonHang) {
    order_rules::Order o = order_rules::load(game().store(), name());
    sldh = static_cast<int>(o.lines.size());
    Stock stock(game());
    for (const auto& l : o.lines)
      if (stock.has(order_rules::itemOf(l), l.sl)) ++dem;
    checkHoanThanh = !order_rules::canDeliver(game(), name());
  }
  if (ready) ready->setActive(checkHoanThanh);
  if (balloon) {
    const Color face = checkHoanThanh ? kReadyFace : kQuietFace;
    balloon->spriteRef().tint = face;
    balloon->child(0)->spriteRef().tint = face;
    avatar->spriteRef().grey = !checkHoanThanh;
  }
}

void NhaDan::giaoDonHangMoi() {
  // With the flag down, a stock change during the wait makes check skip the old order and keep the
  // ready mark hidden.
  checkDonHang = false;
  checkHoanThanh = false;
  delay();
  hienDonHang();
}

// The balloon shrinks away, then the bubble hides.
void NhaDan::delay() {
  if (ready) ready->setActive(false);
  game().tweens().start(bubble, TweenTarget::LocalScale, {0.1f, 0.1f}, kCloseSeconds);
  cancel(close_);
  close_ = after(kCloseSeconds, [this] {
    close_ = {};
    bubble->setActive(false);
    // The shrink leaves the scale at 0.1, so it is put back once the bubble is hidden.
    bubble->localScale = {1, 1};
  });
}

// ---- drawing -------------------------------------------------------------------------------

// The bubble draws over its house; a ready one bobs gently. A house without its bubble is not
// visited until the bubble shows again.
void NhaDan::update(double dt) {
  if (!bubble->active()) {
    setUpdating(false);
    return;
  }
  Node* nha = node().child(0);
  Node* pic = nha ? nha->childNamed("pic") : nullptr;
  // Layers are counted from the house picture: at order 20 the balloon gets 30, its tail 31, the
  // portrait 32, the ready mark 33 and that mark's children 34.
  const int base = (pic && pic->sprite ? pic->sprite->order : 0) + 10;
  balloon->spriteRef().order = base;
  for (auto& c : balloon->children()) c->spriteRef().order = base + (c->name() == "avatar" ? 2 : 1);
  ready->spriteRef().order = base + 3;
  for (auto& c : ready->children()) c->spriteRef().order = base + 4;
  // A set close_ means the bubble is shrinking, and it must not bob meanwhile. The bob moves 0.06
  // up and down, one round taking about 2.1 seconds.
  if (checkHoanThanh && !close_) {
    bob_ += dt;
    balloon->localPosition = {0, 0.06f * static_cast<float>(std::sin(bob_ * 3.0))};
  } else {
    balloon->localPosition = {0, 0};
  }
}

// ---- the tap -------------------------------------------------------------------------------

void NhaDan::onPointerDown(const PointerEvent& e) {
  tap_.press(e);
  vitricu = tap_.vitricu;
  mouseTime = tap_.mouseTime;
}

void NhaDan::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e) || !checkDonHang || !built() || Tutorial::of(game()).running()) return;
  game().need<DialogDonHang>().Open(name());
}

}  // namespace farmisle
