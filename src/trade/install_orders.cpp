/*
 * Builds the order dialog, then registers an installer that gives residential houses of any id a
 * NhaDan with the layout for that id.
 */
#include "trade/install_orders.h"

#include "core/manager.h"
#include "platform/game.h"
#include "trade/dialog_don_hang.h"
#include "trade/nha_dan.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

void installOrders(Game& game, Manager& m) {
  DialogDonHang::build(game);
  // The callback holds m by reference, so the Manager must outlive it.
  game.need<BuildingInstallers>().add(
      GridObject::Loai::nhadan, BuildingInstallers::kAnyId, [&m](Node& h, GridObject& g) {
        NhaDan::install(h, m, buildingLayout(m.content(), BuildingCategory::NhaDan, g.id));
      });
}

}  // namespace farmisle
