// The gold button of a construction site: finishes the building at once for one gold per
// whole minute left plus one (`GridObject::dungvang`).
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class GridObject;

class DungVangXayNhanh : public Behaviour {
 public:
  GridObject* building = nullptr;
  void onClick(const PointerEvent& e) override;
};

}  // namespace farmisle
