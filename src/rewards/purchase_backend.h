// What the app hands the currency packs of each new game: the packs' store settings, and how
// to make the store (real or simulated, the app's choice) on a ledger that outlives the game.
// The app registers it as the game's `const PurchaseBackend`; a game without one sells no
// packs.
#pragma once

#include <functional>
#include <memory>

#include "platform/purchases/purchase_service.h"
#include "rewards/purchase_settings.h"

namespace farmisle {

class Game;

struct PurchaseBackend {
  PurchaseSettings settings;
  std::function<std::unique_ptr<PurchaseService>(Game&)> makeService;
};

}  // namespace farmisle
