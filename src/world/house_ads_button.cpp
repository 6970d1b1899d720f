#include "world/house_ads_button.h"

#include <string>

#include "core/keys.h"
#include "core/tutorial.h"
#include "platform/ads/ads_service.h"
#include "platform/game.h"
#include "world/grid_object.h"

namespace farmisle {

bool HouseAdsButton::videoReady() const {
  return rewardedAdLoaded(game().the<AdsService>()) && !Tutorial::of(game()).running();
}

void HouseAdsButton::onEnable() {
  if (!videoReady()) node().setActive(false);
}

void HouseAdsButton::onClick(const PointerEvent&) {
  if (!building) return;
  // The video ends seconds later: the building is found again by name, in case it is gone.
  Game* g = &game();
  std::string name = building->name();
  showRewardedAd(g->the<AdsService>(), [g, name](bool earned) {
    if (!earned) return;
    Node* n = g->scene().find(name);
    if (auto* go = n ? n->get<GridObject>() : nullptr) go->OnAdsReward();
  });
}

}  // namespace farmisle
