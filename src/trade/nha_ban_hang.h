// The market stand ("Market") on the map: greyed until level 8, then a tap opens its dialog.
#pragma once

#include "core/feature_hooks.h"
#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class NhaBanHang : public Behaviour, public LevelGated {
 public:
  double mouseTime = 0;
  Vec2 vitricu{0, 0};

  void start() override;
  void checkcapdo() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  MapTap tap_{0.5f};
};

}  // namespace farmisle
