/*
 * Builds the pen dialog, then registers an installer that turns a commercial building into a pen
 * when its layout names a known animal kind.
 */
#include "livestock/install_livestock.h"

#include "core/manager.h"
#include "livestock/chuong_vat_nuoi.h"
#include "livestock/dialog_vat_nuoi.h"
#include "platform/game.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

void installLivestock(Game& game, Manager& m) {
  DialogVatNuoi::build(game);
  auto* installers = game.the<BuildingInstallers>();
  if (!installers) return;
  // The manager is captured by reference, so it must outlive the registered installer.
  installers->add(GridObject::Loai::nhathuongmai, BuildingInstallers::kAnyId, [&m](Node& pen, GridObject& g) {
    const BuildingLayout& l = buildingLayout(m.content(), BuildingCategory::NhaThuongMai, g.id);
    // Commercial buildings without an animal kind stay unchanged.
    if (l.idChuong < 0 || static_cast<size_t>(l.idChuong) >= m.content().vn.data.size()) return;
    ChuongVatNuoi::install(pen, m, l.idChuong, l.sizeX, l.sizeZ);
  });
}

}  // namespace farmisle
