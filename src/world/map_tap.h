// The tap rule of map objects: the pointer is not over the interface, press and release lie
// close together in place and time, and the map is not busy (`move` is 1).
//
//   void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
//   void onPointerUp(const PointerEvent& e) override { if (tap_.released(game(), e)) ...; }
#pragma once

#include "platform/geometry.h"
#include "platform/pointer_event.h"

namespace farmisle {

class Game;

class MapTap {
 public:
  // Field plots, the warehouse and land parcels: 0.2 world units; other buildings 0.5.
  explicit MapTap(float maxDistance = 0.5f) : maxDistance_(maxDistance) {}

  static constexpr double kMaxSeconds = 0.2;

  void press(const PointerEvent& e) {
    vitricu = e.world;
    mouseTime = e.time;
  }
  // Whether the release completes a tap.
  bool released(Game& game, const PointerEvent& e) const;

  Vec2 vitricu{0, 0};    // where the pointer was pressed, on the map
  double mouseTime = 0;  // when

 private:
  float maxDistance_;
};

}  // namespace farmisle
