/*
 * Assembles the map's parts in one pass; the installers read sizes, zones and parcels from the
 * Manager, so its grid and content must be filled in before the call.
 */
#include "world/install_world.h"

#include "core/manager.h"
#include "platform/game.h"
#include "world/building_installers.h"
#include "world/dialog_move.h"
#include "world/install_land.h"
#include "world/luoi.h"
#include "world/objects.h"
#include "world/prohibited_zone.h"
#include "world/see_through.h"
#include "world/site_panel.h"
#include "world/tour_drop_spot.h"

namespace farmisle {

void installWorld(Game& game, Manager& m) {
  mapCanvas(game);
  BuildingInstallers::create(m.node());
  // Copies the Manager's grid size now and stays hidden until batLuoi.
  Luoi::create(m);
  for (const ZoneLayout& z : m.content().island.prohibitedZones) placeProhibitedZone(game, m, z);
  installLand(game, m);
  DialogMove::build(game);
  m.node().add<SeeThrough>();
  TourDropSpot::install(m.node());
  if (game.options().dev) Objects::install(game, m);
}

}  // namespace farmisle
