// One row of a shop panel: a building on offer with its name, picture, unlock level, price,
// experience and (houses and community buildings) population. The row is the button that
// buys it: a copy of the building is handed to placement, paid and counted only when the
// player confirms where it stands.
#pragma once

#include <cstdint>

#include "core/building_category.h"
#include "platform/behaviour.h"

namespace farmisle {

class ShopPanel;
namespace ui {
class ScrollList;
}

class ItemShop : public Behaviour {
 public:
  // ---- the row's parts (txtdanso only on houses and community buildings)
  Node* txtName = nullptr;
  Node* txtUnlockLevel = nullptr;
  Node* txtExp = nullptr;
  Node* txtmoney = nullptr;
  Node* txtdanso = nullptr;
  Node* Lock = nullptr;
  Node* unLock = nullptr;
  Node* iconnew = nullptr;
  Node* icon = nullptr;
  ui::ScrollList* scroll = nullptr;
  int32_t id = 0;
  int32_t capmo = 0;
  int32_t stt = 0;
  ShopPanel* panel = nullptr;

  // Builds a row of `panel` at position `stt` selling catalogue id `id` from level `capmo`.
  static ItemShop* build(ShopPanel& panel, int32_t stt, int32_t id, int32_t capmo);

  // Texts (once) and the lock state.
  void capnhat();
  // The lock state for the level now.
  void checkCapDo();
  // Buys the row's building.
  void Click();
  // Whether the row was bought (building categories only; decorations are never used up).
  bool bought() const;
  bool unlocked() const;
};

}  // namespace farmisle
