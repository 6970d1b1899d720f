// The seaport building ("nha_quanly") on the map: closed (greyed) until level 4, then a tap
// opens the port dialog.
#pragma once

#include "core/feature_hooks.h"
#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class CangBien : public Behaviour, public LevelGated {
 public:
  double mouseTime = 0;
  Vec2 vitricu{0, 0};

  void start() override;
  void checkcapdo() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  // The port's answer to a tap on it or on a boat: the dialog from level 4, else the notice at `at`.
  static void moCang(Game& game, Vec2 at);

 private:
  MapTap tap_{0.5f};
};

}  // namespace farmisle
