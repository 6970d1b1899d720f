#include "farming/install_farm.h"

#include "core/manager.h"
#include "core/tutorial.h"
#include "farming/dialog_hat_giong.h"
#include "farming/dialog_time_cay.h"
#include "farming/odat.h"
#include "platform/game.h"
#include "ui/widgets/scroll_list.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

namespace {

// The tour's crop steps are past once the crop it planted shows ripe (a crop finished with
// gold ripens at its next tick), or is already cut.
void tellTheTour(Game& game) {
  Game* g = &game;
  auto plot = [g](const std::string& name) {
    Node* n = g->scene().find(name);
    return n ? n->get<Odat>() : nullptr;
  };
  auto ripeOrCut = [plot](const std::string& name) {
    Odat* o = plot(name);
    return o && ((o->ripe() && o->swaying()) || !o->checkTrong);
  };
  Tutorial& t = Tutorial::of(game);
  // The seed the hand drags: the bar's first.
  t.names(tour::kPlantSeed, [g] {
    auto& bar = g->need<DialogHatGiong>();
    Node* list = bar.scroll ? bar.scroll->content : nullptr;
    return list && list->childCount() > 0 ? "DialogHatGiong/" + list->child(0)->name() : std::string();
  });
  t.whenDone(tour::kTapGrowing, ripeOrCut);
  t.whenDone(tour::kFinishCrop, ripeOrCut);
  t.whenDone(tour::kHarvest, [plot](const std::string& name) {
    Odat* o = plot(name);
    return o && !o->checkTrong;
  });
}

}  // namespace

void installFarm(Game& game, Manager& m) {
  DialogHatGiong::build(game);
  DialogTimeCay::build(game);
  tellTheTour(game);
  // Every field plot, pre-placed, restored or bought, gets its Odat when it is made.
  game.need<BuildingInstallers>().add(GridObject::Loai::nhadacbiet, 0,
                                      [&m](Node& plot, GridObject&) { installFieldPlot(plot, m); });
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
