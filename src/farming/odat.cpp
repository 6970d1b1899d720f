#include "farming/odat.h"

#include <algorithm>
#include <cmath>

#include "core/finish_now.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "core/tutorial.h"
#include "farming/dialog_hat_giong.h"
#include "farming/dialog_time_cay.h"
#include "farming/farming_rules.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "ui/effects/sparkle.h"
#include "ui/settings/btn_setting.h"
#include "world/building_template.h"
#include "world/grid_object.h"

namespace farmisle {

namespace {

// The planted seed bag: rises from the soil and shrinks away.
void buildPlantingEffect(Node& n) {
  Node* pic = n.addChild("icon");
  pic->size = {1.1f, 1.1f};
  pic->spriteRef().order = 100000;
}

// Ripening: a large sparkle that swells over the plot.
void buildRipeningEffect(Node& n) {
  Node* pic = n.addChild("icon");
  pic->size = {1.2f, 1.2f};
  Sprite& s = pic->spriteRef();
  s.picture = "emoji:2728";
  s.order = 100000;
}

BtnSetting& sounds(Game& g) { return g.need<BtnSetting>(); }

}  // namespace

// ---- the plot's view -----------------------------------------------------------------------

Odat* Odat::install(Node& plot, const Manager& m, int sx, int sz, bool coSan) {
  Vec2 mid = footprintMiddle(m, sx, sz);
  float width = footprintWidth(m, sx, sz);
  Node* cay = plot.addChild("cay");
  cay->localPosition = mid;
  Node* anchor = cay->addChild("hieuung");
  anchor->localPosition = {0, width * 0.12f};
  // Four plants on the soil: the crop picture at the back, three more in front of it.
  float plant = width * 0.34f;
  Node* crop = cay->addChild("crop");
  crop->localPosition = {0, width * 0.2f};
  crop->size = {plant, plant};
  crop->spriteRef();
  const Vec2 others[] = {{-width * 0.24f, -width * 0.11f}, {width * 0.24f, -width * 0.11f}, {0, -width * 0.22f}};
  int k = 1;
  for (Vec2 o : others) {
    Node* p = crop->addChild("plant" + std::to_string(k++));
    p->localPosition = o;
    p->size = {plant, plant};
    p->spriteRef();
  }
  crop->setActive(false);

  // The soil is flat: taps land on its diamond, not above it, and not on the corners of the
  // diamond's box, where the neighbouring plots lie.
  plot.area = Area{false, 0, Vec2{width, width * m.W_H_RATE} * 0.7f, mid};

  Node* drop = plot.addChild("dropArea");
  drop->localPosition = mid;
  drop->area = Area{true, kTriggerLayer, {width * 0.6f, width * 0.3f}, {0, 0}};

  // A plot of the initial map goes back to where the player last put it, before anything
  // starts and marks cells; the first time, it saves where the island has it.
  if (coSan)
    if (Game* g = plot.game()) {
      SaveStore& s = g->store();
      const std::string& P = plot.name();
      if (s.hasKey(keys::x(P))) {
        plot.setWorldPosition({s.getFloat(keys::x(P)), s.getFloat(keys::y(P))});
      } else {
        s.setFloat(keys::x(P), plot.worldPosition().x);
        s.setFloat(keys::y(P), plot.worldPosition().y);
      }
    }

  auto* o = plot.add<Odat>();
  o->sizeX = sx;
  o->sizeZ = sz;
  o->checkCoSan = coSan;
  o->cay = cay;
  o->hieuung = anchor;
  o->crop = crop;
  o->hieuUngTrong = buildPlantingEffect;
  o->HieuUngTHu = Sparkle::hieuUng();
  o->hieuunglon = buildRipeningEffect;
  return o;
}

const std::string& Odat::P() const { return node().name(); }

Vec2 Odat::cropPoint() const { return cay ? cay->worldPosition() : node().worldPosition(); }

Vec2 Odat::topPoint() const {
  Vec2 top = cropPoint();
  for (Vec2 c : node().ground.corners) top.y = std::max(top.y, (node().worldPosition() + c * node().worldScale()).y);
  return top;
}

const DataNongSan::NongSan& Odat::record() const {
  const Content& c = *game().the<const Content>();
  return c.ns.data.at(static_cast<size_t>(id));
}

bool Odat::coCay() const { return crop && crop->sprite && !crop->sprite->picture.empty(); }

Tutorial& Odat::tour() const { return Tutorial::of(game()); }

void Odat::showPicture(const std::string& picture) {
  crop->spriteRef().picture = picture;
  for (auto& c : crop->children()) c->spriteRef().picture = picture;
  crop->setActive(!picture.empty());
}

void Odat::setSway(bool on) {
  sway_ = on;
  swayT_ = 0;
  crop->ambient = on;  // a ripe crop sways until it is cut
  if (on) setUpdating(true);
  if (!on) {
    crop->localScale = {1, 1};
    for (auto& c : crop->children()) c->localScale = {1, 1};
  }
}

// Plants stand in front of their soil, the back one first.
void Odat::followPicture() {
  int base = drawOrderForHeight(node().worldPosition().y);
  if (Node* pic = node().find("pic"); pic && pic->sprite) base = pic->sprite->order;
  crop->spriteRef().order = base + 1;
  for (size_t i = 0; i < crop->childCount(); ++i)
    crop->child(i)->spriteRef().order = base + 2 + static_cast<int>(i / 2);
}

// Only a swaying crop is visited every frame, and a plot whose order is not told to it.
void Odat::update(double dt) {
  if (!followed_) followPicture();
  if (!sway_) {
    setUpdating(!followed_);
    return;
  }
  // A ripe crop sways gently.
  swayT_ += dt;
  auto sway = [this](Node& n, double phase) {
    float s = static_cast<float>(std::sin(swayT_ * 3.2 + phase));
    n.localScale = {1 + 0.05f * s, 1 - 0.04f * s};
  };
  sway(*crop, 0);
  for (size_t i = 0; i < crop->childCount(); ++i) sway(*crop->child(i), 0.9 * static_cast<double>(i + 1));
}

// ---- restore -------------------------------------------------------------------------------

// Snaps the plot to its cell and marks the cells it covers.
void Odat::restorePosition() {
  Manager& m = game().need<Manager>();
  node().setWorldPosition(m.posStart(node().worldPosition()));
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j)
      m.SetArray(node().worldPosition() + m.NodeToCenterLocalPos(static_cast<float>(i), static_cast<float>(j)));
}

// The building's picture takes its order from the building (GridObject::setOder), which tells
// the plot each time: the crop then follows it without looking every frame.
void Odat::followBuilding() {
  auto* go = node().get<GridObject>();
  Node* nha = node().child(0);
  Node* pic = nha ? nha->childNamed("pic") : nullptr;
  followed_ = go && pic && pic->sprite && node().find("pic") == pic;
  if (followed_) keep(go->reordered.connect([this] { followPicture(); }));
  followPicture();
}

void Odat::start() {
  followBuilding();
  if (checkCoSan) restorePosition();
  SaveStore& s = game().store();
  if (!s.hasKey(keys::idcay(P()))) return;
  const Content& c = *game().the<const Content>();
  int saved = s.getInt(keys::idcay(P()));
  if (saved < 0 || static_cast<size_t>(saved) >= c.ns.data.size()) return;
  checkTrong = true;
  id = saved;
  timegoc = record().time;
  if (const int left = countdown().secondsLeft(game()); left > 0) {
    showPicture(record().gd1);
    time = left;
    cayLon(restoredTickWait());
  } else {
    // Ripened while the game was closed.
    showPicture(record().gd3);
    setSway(true);
    time = 0;
    saveGrowth();
  }
}

// ---- planting ------------------------------------------------------------------------------

void Odat::idHatGiong(int idcay) {
  if (checkTrong) return;
  trongCay(idcay);
}

void Odat::trongCay(int idcay) {
  if (auto refused = farming_rules::plant(game(), idcay)) return showRefusal(game(), *refused, cropPoint());
  sounds(game()).click2();
  checkTrong = true;
  id = idcay;
  time = timegoc = record().time;
  trong();
  cayLon();
  if (tour().at(tour::kPlantSeed)) {
    tour().uses(tour::Role::Plot, P());
    game().need<DialogHatGiong>().hideBar();
    tour().complete(tour::kPlantSeed);
  }
}

void Odat::trong() {
  Scene& scene = game().scene();
  Node* fx = scene.spawn(hieuUngTrong, *hieuung, "hieuUngTrong");
  if (Node* pic = fx->child(0)) {
    pic->spriteRef().picture = record().iconsanpham;
    game().tweens().start(fx, TweenTarget::LocalPosition, {0, 0.9f}, 0.8);
    game().tweens().start(fx, TweenTarget::LocalScale, {0.4f, 0.4f}, 1.0);
  }
  scene.destroyAfter(fx, 1.0);
  cancel(showGd1_);
  showGd1_ = after(0.3, [this] {
    if (checkTrong && time > 0) showPicture(record().gd1);
  });
}

// ---- growth --------------------------------------------------------------------------------

// One tick: save, wait a second, count down, change the picture, and either go on or ripen.
void Odat::cayLon(double wait) {
  saveGrowth();
  cancel(tick_);
  tick_ = after(wait, [this] {
    --time;
    if (game().store().getString(keys::chonodat) == P()) game().need<DialogTimeCay>().setTime(time, timegoc);
    if (timegoc >= time && time > timegoc / 2)
      showPicture(record().gd1);
    else if (time > 0 && time <= timegoc / 2)
      showPicture(record().gd2);
    if (time > 0) {
      cayLon();
      return;
    }
    ripen();
  });
}

// The seconds left and the clock they were read at; 0 left reads back as ripe however soon
// the game opens again.
void Odat::saveGrowth() {
  countdown().save(game(), time);
  game().store().setInt(keys::idcay(P()), id);
}

SavedCountdown Odat::countdown() const { return {keys::time(P()), keys::timethuc(P())}; }

void Odat::ripen() {
  if (!checkTrong) return;
  time = 0;
  saveGrowth();
  showPicture(record().gd3);
  setSway(true);
  game().need<DialogTimeCay>().Close();
  Scene& scene = game().scene();
  Node* fx = scene.spawn(hieuunglon, *cay, "hieuunglon");
  fx->localScale = {0.4f, 0.4f};
  game().tweens().start(fx, TweenTarget::LocalScale, {1.6f, 1.6f}, 0.6);
  scene.destroyAfter(fx, 2.0);
  tour().complete(tour::kFinishCrop);
}

// Gold or a video ripen the crop in the frame they are paid: a restart before the next tick
// finds it ripe.
void Odat::dungVang() {
  countdown().finishWithGold(game().need<Manager>(), time, cropPoint(), [this] { finishedEarly(); });
}

void Odat::OnAdsSuccess() {
  countdown().finishWithVideo(game().need<Manager>(), [this] { finishedEarly(); });
}

void Odat::finishedEarly() {
  time = 0;
  saveGrowth();
  game().need<DialogTimeCay>().Close();
  sounds(game()).click2();
}

// ---- harvest -------------------------------------------------------------------------------

void Odat::thuHoach() {
  const auto& rec = record();
  Stock stock(game());
  if (!stock.putIn({LoaiKho::nongsan, id}, 1, topPoint())) return;  // full: the crop stays ripe
  checkTrong = false;
  showPicture("");
  setSway(false);
  Vec2 at = cropPoint();
  Manager& m = game().need<Manager>();
  m.iconFlyExp(at, rec.exp);
  m.iconFlySanPham(at, 1, rec.iconsanpham);
  Scene& scene = game().scene();
  Node* fx = scene.spawn(HieuUngTHu, scene.overlay(), "HieuUngTHu");
  if (auto* sp = fx->get<Sparkle>()) sp->worldPoint = at;
  fx->localPosition = game().camera().worldToScreen(at);
  scene.destroyAfter(fx, 2.0);
  sounds(game()).thuHoach();
  tour().complete(tour::kHarvest);
  game().store().deleteKey(keys::idcay(P()));
}

// ---- the tap -------------------------------------------------------------------------------

void Odat::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  sounds(game()).click2();
  DialogHatGiong& bar = game().need<DialogHatGiong>();
  Manager& m = game().need<Manager>();
  if (tour().running()) {
    if (!checkTrong) {
      if (!tour().at(tour::kTapPlot)) return;
      m.MoveCam(cropPoint());
      tour().uses(tour::Role::Plot, P());
      tour().complete(tour::kTapPlot);
      bar.Open();
    } else if (time <= 0) {
      // The bar's own hand shows the cutter's stroke; the tour's hand on the plot goes.
      tour().removeHand();
      bar.OnAddHandAnimation();
      tour().showsDrag("DialogHatGiong/cutterObj", P() + "/dropArea");
    } else if (tour().complete(tour::kTapGrowing)) {
      openTimer();
    }
    return;
  }
  m.MoveCam(cropPoint());
  if (!checkTrong) {
    bar.hideCutter();
    bar.Open();
  } else if (time <= 0) {
    bar.showCutterBar();
  } else {
    openTimer();
  }
}

void Odat::openTimer() {
  DialogTimeCay& d = game().need<DialogTimeCay>();
  d.Open(cropPoint(), id, P());
  d.setTime(time, timegoc);
}

}  // namespace farmisle
