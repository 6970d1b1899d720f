/*
 * Builds the one shared dialog, then registers a callback that installs a NhaMay on commercial
 * buildings whose layout has a non-negative idNhaMay. The callback holds the Manager by reference,
 * so the Manager must outlive it.
 */
#include "factories/install_factories.h"

#include "core/manager.h"
#include "factories/dialog_nha_may.h"
#include "factories/nha_may.h"
#include "platform/game.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

void installFactories(Game& game, Manager& m) {
  DialogNhaMay::build(game);
  auto* installers = game.the<BuildingInstallers>();
  if (!installers) return;
  installers->add(GridObject::Loai::nhathuongmai, BuildingInstallers::kAnyId, [&m](Node& b, GridObject& g) {
    const BuildingLayout& l = buildingLayout(m.content(), BuildingCategory::NhaThuongMai, g.id);
    if (l.idNhaMay >= 0) NhaMay::install(b, m, l);
  });
}

}  // namespace farmisle
