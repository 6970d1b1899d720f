// The calls the economy makes into features that live in their own folders: each feature
// implements the interface on its behaviour, so the core reaches it without knowing it.
//
// - Per object, found in the scene: OrderWatcher on every residential house ("check"),
//   LevelGated on the objects opened by level ("checkcapdo" to "nha_quanly", "Market", "Truck").
// - Single instances, registered by the feature as the game's one implementation
//   (`d->registerInstance<ShopBadges>(d)` next to its own registration): TruckOffers,
//   ShopBadges, WarehouseCounter, WarehouseTools.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace farmisle {

class Node;

// A house re-counts which lines of its order the stock can fill (`Manager.checkDonHang`).
class OrderWatcher {
 public:
  virtual ~OrderWatcher() = default;
  virtual void check() = 0;
};

// A building that opens at a level re-checks it when the level changes.
class LevelGated {
 public:
  virtual ~LevelGated() = default;
  virtual void checkcapdo() = 0;
};

// The sales truck's dialog fills its offers for the first time (at level 10).
class TruckOffers {
 public:
  virtual ~TruckOffers() = default;
  virtual void sinhLanDau() = 0;
};

// The building shop recounts its badges for a new level (checkLenCap) or after a building
// was placed (slIcon).
class ShopBadges {
 public:
  virtual ~ShopBadges() = default;
  virtual void checkLenCap() = 0;
  virtual void slIcon() {}
};

// The warehouse rewrites the HUD's storage counter.
class WarehouseCounter {
 public:
  virtual ~WarehouseCounter() = default;
  virtual void HomeUpdate() = 0;
};

// Tools (`slvpoto` + id) taken out of the warehouse by a feature the warehouse's own folder
// stands on (the land's purchase in world/): all lines or none, counters refreshed.
class WarehouseTools {
 public:
  struct Line {
    int id = 0;
    int32_t n = 0;
  };
  virtual ~WarehouseTools() = default;
  virtual bool takeOutTools(const std::vector<Line>& lines) = 0;
};

// The level-up fanfare (the settings' sound controller, which knows whether sound is on).
class LevelUpSound {
 public:
  virtual ~LevelUpSound() = default;
  virtual void quaLevel() = 0;
};

// The fly-ins from a map point to the HUD, the warehouse icon's wobble and the overlay's
// sparkles (ui/flyins, installed with the HUD). Experience, money and gold are paid when an icon lands.
class FlyInService {
 public:
  enum Kind { kExp = 0, kUsd = 1, kCoin = 2, kSanPham = 4 };
  enum class WarehouseIcon { Play, KeepMoving, Settle };
  virtual ~FlyInService() = default;
  // `credit` false: the reward was paid already and the flight only shows it.
  virtual void fly(Kind kind, Vec2 pos, int32_t amount, const std::string& icon, bool credit) = 0;
  // Lands every fly-in still in the air at once, paying what it carries.
  virtual void landAll() = 0;
  virtual void warehouseIcon(WarehouseIcon cue) = 0;
  // A sparkle of the overlay over a map point, drawn at `order`, gone after `life` seconds.
  virtual void sparkle(const std::function<void(Node&)>& effect, const std::string& name, int order, Vec2 pos,
                       double life) = 0;
};

}  // namespace farmisle
