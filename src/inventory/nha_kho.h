// The warehouse building on the map ("NhaKho" on "WareHouse"): a tap opens the warehouse
// dialog; during the tutorial only at the step that asks for it.
#pragma once

#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class NhaKho : public Behaviour {
 public:
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

 private:
  MapTap tap_{0.2f};
};

}  // namespace farmisle
