#include "farming/install_farm.h"

#include "core/manager.h"
#include "farming/dialog_hat_giong.h"
#include "farming/dialog_time_cay.h"
#include "farming/odat.h"
#include "platform/game.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

void installFarm(Game& game, Manager& m) {
  DialogHatGiong::build(game);
  DialogTimeCay::build(game);
  // Every field plot, pre-placed, restored or bought, gets its Odat when it is made.
  if (auto* installers = game.the<BuildingInstallers>()) {
    installers->add(GridObject::Loai::nhadacbiet, 0, [&m](Node& plot, GridObject&) { installFieldPlot(plot, m); });
    return;
  }
  for (const ObjectLayout& o : m.content().island.objects)
    if (o.kind == "fieldPlot")
      if (Node* plot = game.scene().find(o.name)) installFieldPlot(*plot, m);
}

void installFieldPlot(Node& plot, const Manager& m) {
  if (plot.get<Odat>()) return;
  // The island's own plots keep their place in the save themselves.
  const ObjectLayout* pre = m.content().island.object(plot.name());
  bool coSan = pre && pre->kind == "fieldPlot";
  if (pre && coSan) {
    Odat::install(plot, m, pre->sizeX, pre->sizeZ, true);
    return;
  }
  const BuildingLayout& l = buildingLayout(m.content(), BuildingCategory::NhaDacBiet, 0);
  Odat::install(plot, m, l.sizeX, l.sizeZ, false);
}

}  // namespace farmisle
