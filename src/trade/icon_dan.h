// A house's order bubble as a tap target: a click on it opens the order dialog of its house.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class IconDan : public Behaviour {
 public:
  void onClick(const PointerEvent& e) override;
};

}  // namespace farmisle
