// A reward flying from where it was earned to its HUD counter along a curve that speeds up
// as it goes. Experience, money and gold are paid when the icon lands, never before; goods
// were counted by their caller and only make the warehouse icon move.
//
// The path is a quadratic Bezier from the spawn point through a control point beside it to the
// counter, cut into 15 points and recomputed every frame, so it bends after the counter when
// the camera moves. Positions are map points (the counter's screen point seen through the
// camera), the flight speed is in map units a second; the icon is drawn on the overlay.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class RecieveCoin : public Behaviour {
 public:
  enum Kind { kExp = 0, kUsd = 1, kCoin = 2, kSanPham = 4 };

  // The fly-in template (`Manager.iconFly`): this behaviour on a node with the children
  // "Coin" (picture "icon" and label "NumberCoinText"), "pointerRight" and "pointerLeft".
  static Template iconFly();

  bool isRun = false;
  bool PointedCoin = false;
  int indexArrayCoin = 0;
  int numberPointsCoin = 15;
  float speed = 2;
  std::vector<Vec2> positionCoin;
  Node* pointerCoin = nullptr;
  int numberCoin = 0;
  int id = kExp;
  Node* Coin = nullptr;
  Node* NumberCoinText = nullptr;
  Node* pointerRight = nullptr;
  Node* pointerLeft = nullptr;
  std::string exp = "emoji:2B50";
  std::string coin = "emoji:1FA99";
  std::string money = "emoji:1F4B5";
  std::string spNhaMay;

  // Where the reward was earned, on the map.
  Vec2 origin{0, 0};
  // False for a reward paid before it flew (the flight only shows it).
  bool credit = true;

  void start() override;
  void update(double dt) override;
  // Lands at once, wherever the icon is: the reward is paid unless it already landed.
  void landNow();

  // Where the flying picture is, on the map.
  Vec2 coinPosition() const { return coinAt_; }

  static constexpr float kReach = 0.1f;  // map units
  static constexpr double kSpeedUpEvery = 0.3;
  static constexpr float kSpeedUp = 2;

 private:
  void computePath();
  void land();
  void place();
  Vec2 toMap(Vec2 screen) const;
  Vec2 coinAt_{0, 0};
};

}  // namespace farmisle
