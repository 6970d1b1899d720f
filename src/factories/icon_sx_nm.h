// The factory's ready bubble as a tap target: a tap that is not over the interface collects
// the product at the head of its factory's queue.
#pragma once

#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class IconSxNm : public Behaviour {
 public:
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

 private:
  MapTap tap_{0.5f};
};

}  // namespace farmisle
