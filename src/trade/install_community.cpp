/*
 * Builds the unlock dialog, then registers an installer that puts NhaCongDong on community
 * buildings of any id, with the layout for that id.
 */
#include "trade/install_community.h"

#include "core/manager.h"
#include "platform/game.h"
#include "trade/dialog_nha_cong_dong.h"
#include "trade/nha_cong_dong.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

void installCommunity(Game& game, Manager& m) {
  DialogNhaCongDong::build(game);
  // The callback holds m by reference, so the Manager must outlive it.
  game.need<BuildingInstallers>().add(
      GridObject::Loai::nhacongdong, BuildingInstallers::kAnyId, [&m](Node& house, GridObject& g) {
        NhaCongDong::install(house, buildingLayout(m.content(), BuildingCategory::NhaCongDong, g.id));
      });
}

}  // namespace farmisle
