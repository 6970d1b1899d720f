#include "factories/install_factories.h"

#include "core/manager.h"
#include "core/tutorial.h"
#include "factories/dialog_nha_may.h"
#include "factories/nha_may.h"
#include "platform/game.h"
#include "ui/widgets/scroll_list.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

namespace {

// The tour's product is made once the feed mill holds a finished one, and collected once it
// holds none at all.
void tellTheTour(Game& game) {
  Game* g = &game;
  auto mill = [g](const std::string& name) {
    Node* n = g->scene().find(name);
    return n ? n->get<NhaMay>() : nullptr;
  };
  Tutorial& t = Tutorial::of(game);
  // The product the hand drags: the dialog's first.
  t.names(tour::kDragRecipe, [g] {
    auto& d = g->need<DialogNhaMay>();
    Node* list = d.scroll ? d.scroll->content : nullptr;
    return list && list->childCount() > 0 ? "DialogNhaMay/" + list->child(0)->name() : std::string();
  });
  t.whenDone(tour::kProducing, [mill](const std::string& name) {
    NhaMay* f = mill(name);
    return f && f->sanxuatxong() > 0;
  });
  t.whenDone(tour::kCollectProduct, [mill](const std::string& name) {
    NhaMay* f = mill(name);
    return f && f->dangsanxuat() == 0;
  });
}

}  // namespace

void installFactories(Game& game, Manager& m) {
  DialogNhaMay::build(game);
  tellTheTour(game);
  game.need<BuildingInstallers>().add(
      GridObject::Loai::nhathuongmai, BuildingInstallers::kAnyId, [&m](Node& b, GridObject& g) {
        const BuildingLayout& l = buildingLayout(m.content(), BuildingCategory::NhaThuongMai, g.id);
        if (l.idNhaMay >= 0) NhaMay::install(b, m, l);
      });
}

}  // namespace farmisle
