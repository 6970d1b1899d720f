/*
 * Builds a car's nodes and drives it from cell to cell in a loop. SetPos notes the cell it stands
 * on, checkDuong tries one direction per timed task, and a hit reserves the next cell and sets
 * `posEnd`, towards which fixedUpdate moves the car. `checkduong` is true from SetPos until the
 * new facing shows, `checkMove` while the car drives; the next search starts once both are false.
 * The bubble runs on its own timer, from hienIcon to Click and back.
 */
#include "roads/oto_di.h"

#include <cmath>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "roads/ve_duong.h"
#include "ui/settings/btn_setting.h"

namespace farmisle {

namespace {

constexpr float kCarSize = 1.5f;
constexpr Vec2 kCarLift{0, 0.48f};  // the picture's middle above the cell centre
constexpr float kBubbleAbove = 0.8f;
// Rows are indexed by `dem`; the table in chieuCua relies on the same order.
constexpr int kNeighbour[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Draw order of a map object at world height y: (40 - y) x 100, halves to even.
int orderAt(float y) { return static_cast<int>(std::nearbyint((40.0f - y) * 100.0f)); }

}  // namespace

Template OtoDi::xe(const std::string& picture) {
  return [picture](Node& n) {
    // It wanders the roads all the time, by itself: a window left alone may show its drive at
    // a lower rate.
    n.ambient = true;
    // The picture faces left; the right-hand facings are mirrored.
    const bool flips[4] = {false, true, true, false};
    for (int k = 0; k < 4; ++k) {
      Node* f = n.addChild("chieu" + std::to_string(k));
      f->localPosition = kCarLift;
      f->size = {kCarSize, kCarSize};
      f->spriteRef().picture = picture;
      f->sprite->flipX = flips[k];
      f->setActive(false);
    }
    // The bubble has to come after the four facings, because start() fetches it as child 4.
    Node* bubble = n.addChild("icon");
    bubble->localPosition = {kCarLift.x, kCarLift.y + kBubbleAbove};
    bubble->size = {0.78f, 0.78f};
    bubble->spriteRef().picture = "shape:circle";
    bubble->area = Area{};
    Node* usd = bubble->addChild("usd");
    usd->size = {0.52f, 0.52f};
    usd->spriteRef().picture = "emoji:1F4B5";
    Node* exp = bubble->addChild("exp");
    exp->size = {0.52f, 0.52f};
    exp->spriteRef().picture = "emoji:2B50";
    bubble->add<IconOto>();
    bubble->setActive(false);
    n.add<OtoDi>();
  };
}

// On screen x grows up-right and z up-left, so direction 0 (x + 1) gives child 2 and direction 3
// (z - 1) gives child 1, down-right. Anything outside 0 to 3 gives 5, no facing.
int OtoDi::chieuCua(int d) {
  static constexpr int table[4] = {2, 0, 3, 1};
  return d >= 0 && d < 4 ? table[d] : 5;
}

VeDuong& OtoDi::roads() const { return game().need<VeDuong>(); }

// ---- lifecycle -------------------------------------------------------------------------------

void OtoDi::start() {
  icon = node().child(4);
  speed = game().random().range(0.5f, 0.8f);
  SetPos();
  hienIcon();
}

// The three tasks capture `this`, so none may outlive the car.
void OtoDi::onDestroy() {
  cancel(search_);
  cancel(bubble_);
  cancel(turn_);
}

void OtoDi::fixedUpdate(double dt) {
  if (removed_) return;
  if (checkMove) {
    Vec2 p = node().worldPosition();
    Vec2 d = posEnd - p;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    float step = speed * static_cast<float>(dt);
    // The last step lands exactly on `posEnd` instead of overshooting: with a step of 0.01 and
    // 0.004 left, the car is put there. This also keeps a distance of 0 out of the division.
    node().setWorldPosition(dist <= step ? posEnd : p + d * (step / dist));
    int o = orderAt(node().worldPosition().y);
    if (chieu >= 0 && chieu < 4) node().child(static_cast<size_t>(chieu))->spriteRef().order = o;
    if (icon) {
      icon->spriteRef().order = o + 1;
      for (size_t k = 0; k < icon->childCount(); ++k) icon->child(k)->spriteRef().order = o + 2;
    }
    if (dist <= step) checkMove = false;
  } else if (!checkduong) {
    // A drive that ends before the turn does waits here, since `checkduong` stays true until
    // `face` has run.
    SetPos();
  }
}

// ---- the walk --------------------------------------------------------------------------------

void OtoDi::SetPos() {
  mangChieu = {0, 1, 2, 3};
  checkduong = true;
  Cell c = game().need<Manager>().cellAt(node().worldPosition());
  x = c.nx;
  y = c.nz;
  search_ = after(kThuHuong, [this] { checkDuong(); });
  time = game().scheduler().now();
}

void OtoDi::checkDuong() {
  search_ = {};
  if (mangChieu.empty()) return;
  VeDuong& r = roads();
  size_t i = static_cast<size_t>(game().random().range(0, static_cast<int>(mangChieu.size())));
  dem = mangChieu[i];
  // A drawn direction is dropped, so none is tried twice and the car gives up after its fourth
  // miss.
  mangChieu.erase(mangChieu.begin() + static_cast<std::ptrdiff_t>(i));
  int nx = x + kNeighbour[dem][0], ny = y + kNeighbour[dem][1];
  if (!r.drivable(nx, ny)) {
    if (mangChieu.empty())
      roiDi();
    else
      search_ = after(kThuHuong, [this] { checkDuong(); });
    return;
  }
  posEnd = r.posEndOto(nx, ny);
  checkMove = true;
  // Marked in the same call that tested it, so another car's later search finds 2 here and looks
  // elsewhere.
  r.XeDivao(nx, ny);
  // The cell left behind is free again, unless its road was taken away meanwhile.
  Manager& m = game().need<Manager>();
  // ObDuong::huy leaves the 2 in place under a car, so for a removed road it is this step that
  // brings the cell to 0.
  if (m.inMap(x, y) && m.cell(m.mangDuong, x, y) == 2) {
    if (m.isRoad(x, y))
      r.SetmangDuong(x, y);
    else
      r.removeDuong(x, y);
  }
  auto face = [this] {
    turn_ = {};
    checkduong = false;
    showFacing(chieuCua(dem));
    demCu = dem;
    if (icon) icon->localPosition = {target.x, target.y + kBubbleAbove};
  };
  // A first drive has no old facing to squeeze and a straight run needs no turn, so both show the
  // facing at once.
  if (chieu != 5 && dem != demCu) {
    // The old facing turns away (squeezed) while the car sets off, then the new one shows.
    if (Node* old = node().child(static_cast<size_t>(chieu))) old->localScale = {0.7f, 1.0f};
    turn_ = after(kQuay, face);
  } else {
    face();
  }
}

void OtoDi::showFacing(int child) {
  for (size_t k = 0; k < 4; ++k)
    if (Node* f = node().child(k)) {
      f->setActive(static_cast<int>(k) == child);
      f->localScale = {1, 1};
    }
  chieu = child;
  if (Node* f = node().child(static_cast<size_t>(child))) {
    target = f->localPosition;
    // fixedUpdate orders only the facing shown, so a newly shown one needs its draw order set
    // here.
    f->spriteRef().order = orderAt(node().worldPosition().y);
  }
}

// Only SetPos changes x and y, so they still name the cell the car stands on and xeRoiDi can free
// it. `removed_` keeps fixedUpdate from starting another search.
void OtoDi::roiDi() {
  removed_ = true;
  checkMove = false;
  roads().xeRoiDi(*this);
  game().scene().destroy(&node());
}

// ---- the bubble ------------------------------------------------------------------------------

void OtoDi::hienIcon() {
  float wait = game().random().range(4.0f, 8.0f);
  bubble_ = after(wait, [this] {
    bubble_ = {};
    // The upper bound is excluded, giving 0 or 1. The bubble then stays until Click hides it and
    // starts the next wait.
    loai = game().random().range(0, 2);
    if (!icon) return;
    icon->setActive(true);
    if (Node* usd = icon->child(0)) usd->setActive(loai == 0);
    if (Node* exp = icon->child(1)) exp->setActive(loai == 1);
  });
}

void OtoDi::Click() {
  if (!icon || !icon->active()) return;
  game().need<BtnSetting>().click2();
  Manager& m = game().need<Manager>();
  Vec2 from = icon->worldPosition();
  if (loai == 1)
    m.iconFlyExp(from, 1);
  else
    m.iconFlyUsd(from, game().random().range(1, 3));
  icon->setActive(false);
  hienIcon();
}

void IconOto::onClick(const PointerEvent&) {
  if (game().input().pointerOverUI()) return;
  if (Node* car = node().parent())
    if (auto* o = car->get<OtoDi>()) o->Click();
}

}  // namespace farmisle
