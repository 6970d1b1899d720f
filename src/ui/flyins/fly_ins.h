// Manager's fly-ins on the HUD's side: spawns the fly-in template (`Manager.iconFly`) on the
// overlay, lands those in the air, and moves the warehouse icon (FlyInService).
#pragma once

#include "core/feature_hooks.h"
#include "platform/behaviour.h"

namespace farmisle {

class Manager;

class FlyIns : public Behaviour, public FlyInService {
 public:
  // Put on Manager's node and registered as the game's FlyInService.
  static FlyIns* install(Manager& manager);

  void fly(Kind kind, Vec2 pos, int32_t amount, const std::string& icon, bool credit) override;
  void landAll() override;
  void warehouseIcon(WarehouseIcon cue) override;
  void sparkle(const std::function<void(Node&)>& effect, const std::string& name, int order, Vec2 pos,
               double life) override;

 private:
  Manager* manager_ = nullptr;
};

}  // namespace farmisle
