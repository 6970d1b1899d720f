#include "world/dung_vang_xay_nhanh.h"

#include "world/grid_object.h"

namespace farmisle {

// The button lives on the interface above the map, so the hit test already gave it the
// pointer only when nothing else of the interface covers it.
void DungVangXayNhanh::onClick(const PointerEvent&) {
  if (building) building->dungvang();
}

}  // namespace farmisle
