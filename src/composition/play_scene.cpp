// The play scene's composition: the one place that knows every feature. A new feature adds
// its installer as one line of kFeatures.
#include "composition/play_scene.h"

#include "composition/saved_limits.h"
#include "core/manager.h"
#include "factories/install_factories.h"
#include "farming/install_farm.h"
#include "inventory/install_warehouse.h"
#include "livestock/install_livestock.h"
#include "platform/game.h"
#include "rewards/admanager.h"
#include "rewards/install_rewards.h"
#include "roads/install_roads.h"
#include "shop/dialog_shop.h"
#include "trade/install_community.h"
#include "trade/install_garage.h"
#include "trade/install_market.h"
#include "trade/install_orders.h"
#include "trade/install_seaport.h"
#include "trade/install_truck.h"
#include "ui/ground/island_ground.h"
#include "ui/hud/hud.h"
#include "ui/notices/save_status.h"
#include "ui/settings/btn_setting.h"
#include "world/install_world.h"
#include "world/island_setup.h"

namespace farmisle {

namespace {

using Installer = void (*)(Game&, Manager&);

// Run in this order, after Manager's awake (the saved world is restored by then).
constexpr Installer kFeatures[] = {
    installWorld,
    placeIslandObjects,
    installRoads,
    [](Game& g, Manager& m) { DialogShop::build(g, m); },
    installWarehouse,
    installFarm,
    installLivestock,
    installFactories,
    installOrders,
    installSeaport,
    installMarket,
    [](Game& g, Manager&) { installAdmanager(g); },
    [](Game& g, Manager&) { installSettings(g); },
    [](Game& g, Manager&) { installIslandGround(g); },
    installRewards,
    [](Game& g, Manager&) { SaveStatus::install(g); },
    installCommunity,
    installGarage,
    installTruck,
};

}  // namespace

void buildPlayScene(Game& game) {
  Manager& m = createManager(game);
  installBuildingTemplates(m);
  buildHud(game, m);
  m.clampSave = [&game](SaveStore& s) { clampSavedValues(s, content(game)); };
  // The HUD exists before Manager fills it; Manager exists before anything else starts.
  m.awake();
  for (Installer install : kFeatures) install(game, m);
  frameCamera(game, m);
}

}  // namespace farmisle
