#include "livestock/install_livestock.h"

#include "core/manager.h"
#include "core/tutorial.h"
#include "livestock/chuong_vat_nuoi.h"
#include "livestock/dialog_vat_nuoi.h"
#include "livestock/livestock_rules.h"
#include "platform/game.h"
#include "world/building_installers.h"
#include "world/building_template.h"

namespace farmisle {

namespace {

// The tour's animal has eaten once one of the pen's animals eats or has its product, and has
// grown once one has its product.
void tellTheTour(Game& game) {
  const SaveStore* s = &game.store();
  Game* g = &game;
  Tutorial& t = Tutorial::of(game);
  // The hand feeds the open pen's first animal (its figure group is the one shown) and then
  // collects from it.
  auto firstAnimal = [g] {
    Node* w = g->scene().findPath("DialogVatNuoi/window");
    if (w)
      for (auto& c : w->children())
        if (c->name().starts_with("mangVatNuoi") && c->active() && c->childCount() > 0)
          return "DialogVatNuoi/" + c->name() + "/" + c->child(0)->name();
    return std::string("DialogVatNuoi/VatNuoi0");
  };
  t.names(tour::kFeedAnimal, {}, firstAnimal);
  t.names(tour::kCollectAnimal, [firstAnimal] { return firstAnimal() + "/ske"; });
  t.whenDone(tour::kFeedAnimal, [s](const std::string& pen) {
    for (int k = 0; k < vatnuoi::kMaxAnimals; ++k) {
      std::string st = vatnuoi::state(*s, k, pen);
      if (st == vatnuoi::an || st == vatnuoi::thuhoach) return true;
    }
    return false;
  });
  t.whenDone(tour::kGrowing, [s](const std::string& pen) { return vatnuoi::readyCount(*s, pen) > 0; });
}

}  // namespace

void installLivestock(Game& game, Manager& m) {
  DialogVatNuoi::build(game);
  tellTheTour(game);
  game.need<BuildingInstallers>().add(
      GridObject::Loai::nhathuongmai, BuildingInstallers::kAnyId, [&m](Node& pen, GridObject& g) {
        const BuildingLayout& l = buildingLayout(m.content(), BuildingCategory::NhaThuongMai, g.id);
        if (l.idChuong < 0 || static_cast<size_t>(l.idChuong) >= m.content().vn.data.size()) return;
        ChuongVatNuoi::install(pen, m, l.idChuong, l.sizeX, l.sizeZ);
      });
}

}  // namespace farmisle
