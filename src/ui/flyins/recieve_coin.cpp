/*
 * Flies a reward picture from a map point to its HUD counter and settles the reward on arrival.
 * The template from iconFly supplies the nodes; id, numberCoin and origin must be set before
 * start, which reads them to pick the counter and trace the first path. Each update rebuilds the
 * path, moves coinAt_ toward the current point and redraws the icon. Arrival in update and an
 * early landNow both end in land, and PointedCoin marks the flight as settled.
 */
#include "ui/flyins/recieve_coin.h"

#include <algorithm>

#include "core/feature_hooks.h"
#include "core/manager.h"
#include "platform/game.h"
#include "ui/flyins/counter_bounce.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

Template RecieveCoin::iconFly() {
  return [](Node& n) {
    auto* fly = n.add<RecieveCoin>();
    fly->Coin = n.addChild("Coin");
    ui::image(*fly->Coin, "icon", "", {0, 0}, {ui::style::emojiNative, ui::style::emojiNative});
    ui::LabelStyle ls = ui::counterText();
    ls.size = 22;
    fly->NumberCoinText = ui::label(*fly->Coin, "NumberCoinText", "", {30, 30}, {90, 30}, ls);
    fly->Coin->setActive(false);
    // The curve bulges out to one side of the start before it turns toward the counter.
    fly->pointerRight = n.addChild("pointerRight");
    fly->pointerRight->localPosition = {260, 40};
    fly->pointerLeft = n.addChild("pointerLeft");
    fly->pointerLeft->localPosition = {-260, 40};
  };
}

void RecieveCoin::start() {
  const char* target = "imgExp";
  std::string picture = exp;
  switch (id) {
    case kUsd:
      target = "moneyBox/imgUsd";  // the HUD's: dialogs show an imgUsd of their own too
      picture = money;
      break;
    case kCoin:
      target = "imgCoin";
      picture = coin;
      break;
    case kSanPham:
      target = "iconKho";
      picture = spNhaMay;
      break;
    // Any other id, kExp included, keeps the experience picture and flies to imgExp.
    default:
      break;
  }
  pointerCoin = game().scene().findPath(target);
  if (id == kSanPham) game().need<Manager>().iconkho();
  if (Node* icon = Coin->child(0)) ui::setPicture(*icon, picture, true);
  NumberCoinText->labelRef().text = "x" + std::to_string(numberCoin);
  coinAt_ = origin;
  positionCoin.assign(static_cast<size_t>(numberPointsCoin), origin);
  computePath();
  isRun = true;
  every(kSpeedUpEvery, [this] { speed += kSpeedUp; });
  Coin->setActive(true);
  place();
}

Vec2 RecieveCoin::toMap(Vec2 screen) const { return game().camera().screenToWorld(screen); }

// Point k of the path is the Bezier point at t = (k + 1) / n: the spawn point itself is not
// on it and the last point is the counter.
void RecieveCoin::computePath() {
  Vec2 p0 = origin;
  Node* control = (id == kUsd || id == kSanPham) ? pointerRight : pointerLeft;
  // The control offset is added on the screen and then converted to the map, so the bulge keeps
  // its screen size whatever the camera does.
  Vec2 originScreen = game().camera().worldToScreen(origin);
  Vec2 p1 = control ? toMap(originScreen + control->localPosition) : origin;
  // With no counter found the path ends at origin, where the icon already is, so the first update
  // lands it.
  Vec2 p2 = pointerCoin ? toMap(pointerCoin->worldPosition()) : origin;
  const int n = numberPointsCoin;
  positionCoin.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    // With n = 15, k = 0 gives t = 1/15 and k = 14 gives exactly 1, where only p2 counts.
    float t = static_cast<float>(k + 1) / static_cast<float>(n);
    float u = 1 - t;
    positionCoin[static_cast<size_t>(k)] = p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
  }
}

void RecieveCoin::update(double dt) {
  if (!isRun) return;
  computePath();
  const int last = numberPointsCoin - 1;
  // Advances at most one point a frame and stops at the last, which keeps the index inside
  // positionCoin.
  if (indexArrayCoin < last && distance(coinAt_, positionCoin[static_cast<size_t>(indexArrayCoin)]) < kReach)
    ++indexArrayCoin;
  if (!PointedCoin && distance(coinAt_, positionCoin[static_cast<size_t>(last)]) < kReach) {
    land();
    Coin->setActive(false);
    PointedCoin = true;
  }
  // Straight toward the point it heads for, never past it.
  Vec2 to = positionCoin[static_cast<size_t>(indexArrayCoin)];
  Vec2 d = to - coinAt_;
  float len = d.length();
  float stepLen = speed * static_cast<float>(dt);
  // At speed 2 a 0.05 s frame covers 0.1 units, a quarter of a 0.4 gap; a zero gap skips the
  // division.
  coinAt_ = len <= stepLen || len == 0 ? to : coinAt_ + d * (stepLen / len);
  place();
  if (PointedCoin) game().scene().destroy(&node());
}

void RecieveCoin::landNow() {
  if (PointedCoin) return;
  // Set before land, so a repeated call returns above and cannot pay twice.
  PointedCoin = true;
  isRun = false;
  land();
  if (Coin) Coin->setActive(false);
  game().scene().destroy(&node());
}

void RecieveCoin::place() {
  Camera& cam = game().camera();
  node().localPosition = cam.worldToScreen(origin);
  Coin->localPosition = cam.worldToScreen(coinAt_) - node().localPosition;
}

void RecieveCoin::land() {
  Game& g = game();
  // Goods return before credit is read, so numberCoin is never paid for them here.
  if (id == kSanPham) {
    if (pointerCoin && pointerCoin->child(0)) bounceCounter(g, *pointerCoin->child(0));
    g.need<WarehouseCounter>().HomeUpdate();
    return;
  }
  if (pointerCoin) bounceCounter(g, *pointerCoin);
  if (!credit) return;
  g.need<Manager>().payFlown(id, numberCoin);
}

}  // namespace farmisle
