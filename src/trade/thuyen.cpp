#include "trade/thuyen.h"

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "trade/cang_bien.h"
#include "trade/dialog_cang_bien.h"
#include "trade/item_thung_hang.h"
#include "trade/seaport_rules.h"

namespace farmisle {

namespace {

const DataVPThuyen::VPThuyen* good(const Game& g, int id) {
  const Content& c = *g.the<const Content>();
  if (id < 0 || static_cast<size_t>(id) >= c.thuyen.data.size()) return nullptr;
  return &c.thuyen.data[static_cast<size_t>(id)];
}

ItemThungHang* crate(Game& g, int id) { return g.need<DialogCangBien>().crate(id); }

}  // namespace

void Thuyen::start() {
  // The mooring comes first because luugame() may move the boat out to sea again.
  node().setWorldPosition(posStart);
  hienThuyen();
  luugame();
}

void Thuyen::hienThuyen() {
  bool owned = game().store().hasKey(keys::trangthai(id));
  // Only an owned boat at its mooring is switched to the outbound look; during a trip the look
  // stays as the trip set it.
  if (di) di->setActive(owned && !atSea() ? true : di->active());
  node().setActive(owned);
}

void Thuyen::save() {
  countdown().save(game(), time);
  game().store().setInt(keys::idvpBoat(node().name()), idVP);
}

SavedCountdown Thuyen::countdown() const { return {keys::time(node().name()), keys::timethuc(node().name())}; }

void Thuyen::showBubble() {
  if (!bubble) return;
  if (const auto* g = good(game(), idVP))
    if (Node* icon = bubble->child(0)) icon->spriteRef().picture = g->iconOpen;
  bubble->setActive(true);
}

// ---- the trip ------------------------------------------------------------------------------

void Thuyen::DiMuaHang(int good_) {
  idVP = good_;
  const auto* g = good(game(), good_);
  // A good outside the catalogue gives a trip of 0 seconds, which the first tick ends.
  time = g ? g->time : 0;
  if (bubble) bubble->setActive(false);
  ThuyenDi(seaport::kSailSeconds);
  run();
}

// Callers pass seconds in `speed`, so a larger value means a slower sail.
void Thuyen::ThuyenDi(float speed) {
  if (di) di->setActive(true);
  if (ve) ve->setActive(false);
  game().tweens().start(&node(), TweenTarget::WorldPosition, posEnd, speed);
}

void Thuyen::ThuyenVe(float speed) {
  if (di) di->setActive(false);
  if (ve) ve->setActive(true);
  game().tweens().start(&node(), TweenTarget::WorldPosition, posStart, speed);
}

// One tick; a trip of 100 s sails out for 40 s, waits 20 s and sails back in the last 40 s.
void Thuyen::run() {
  if (game().need<DialogCangBien>().isOpen())
    if (ItemThungHang* c = crate(game(), id)) c->hientime(time);
  save();
  cancel(tick_);
  tick_ = after(1.0, [this] {
    tick_ = {};
    --time;
    if (time > 0) {
      run();
      if (time == static_cast<int>(seaport::kSailSeconds)) {
        game().tweens().cancelNode(&node());
        ThuyenVe(seaport::kSailSeconds);
      }
      return;
    }
    home();
  });
}

void Thuyen::home() {
  cancel(tick_);
  tick_ = {};
  time = 0;
  save();
  // A tween left running would carry the boat away from the mooring set on the next line.
  game().tweens().cancelNode(&node());
  node().setWorldPosition(posStart);
  if (di) di->setActive(true);  // moored, it lies as it did before the trip
  if (ve) ve->setActive(false);
  game().store().setString(keys::trangthai(id), seaport::danhanhang);
  if (ItemThungHang* c = crate(game(), id)) c->hangVe();
  showBubble();
}

void Thuyen::dungVang() {
  // Without a trip under way, home() would mark goods as arrived for a boat that never left.
  if (!atSea()) return;
  // Saved at once: a close before the next tick still finds the boat home.
  home();
}

void Thuyen::luugame() {
  SaveStore& s = game().store();
  const std::string& n = node().name();
  if (!s.hasKey(keys::idvpBoat(n))) return;
  idVP = s.getInt(keys::idvpBoat(n));
  if (s.getString(keys::trangthai(id)) != seaport::dangmua) {
    if (s.getString(keys::trangthai(id)) == seaport::danhanhang) showBubble();
    return;
  }
  if (const int left = countdown().secondsLeft(game()); left > 0) {
    time = left;
    node().setWorldPosition(posEnd);
    // Waiting at sea it keeps the outward look until its return leg; restored inside that
    // leg, it sails home over what is left of it.
    if (time > static_cast<int>(seaport::kSailSeconds)) {
      if (di) di->setActive(true);
      if (ve) ve->setActive(false);
    } else {
      ThuyenVe(static_cast<float>(time));
    }
    run();
    return;
  }
  home();
}

void Thuyen::onPointerUp(const PointerEvent& e) {
  // The port's tap rule: not over the interface, a short tap, and the map not busy.
  if (!tap_.released(game(), e)) return;
  CangBien::moCang(game(), node().worldPosition());
}

}  // namespace farmisle
