// The lock over a built community house that is still locked: a click (not over the
// interface, the map not busy) opens the unlock dialog for its house.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class IconLockCongDong : public Behaviour {
 public:
  int id = 0;  // the community catalogue index shown in the dialog (the house's `idnha`)
  void onClick(const PointerEvent& e) override;
};

}  // namespace farmisle
