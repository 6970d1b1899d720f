// The sales truck "Truck" on the map: greyed out until level 10, when it opens
// (`checkcapdo`); a tap opens DialogXeTaiBanHang, or before level 10 tells the level.
#pragma once

#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class NhaXeTai : public Behaviour, public LevelGated {
 public:
  static constexpr int kCapMo = rules::kTruckLevel;

  void start() override;
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;
  void checkcapdo() override;
  bool open() const;

 private:
  void look(bool normal);
  MapTap tap_;
};

}  // namespace farmisle
