// What the app hands the advertising service of each new game: the settings, and how to make
// the network client and the ad network (real or simulated, the app's choice). The app
// registers it as the game's `const AdsBackend`; a game without one shows no advertisements.
#pragma once

#include <functional>
#include <memory>

#include "platform/ads/ads_sdk.h"
#include "platform/http/http_client.h"
#include "rewards/ads_settings.h"

namespace farmisle {

class Game;

struct AdsBackend {
  AdsSettings settings;
  std::function<std::unique_ptr<HttpClient>()> makeHttpClient;
  std::function<std::unique_ptr<AdsSdk>(Game&)> makeAdsSdk;
};

}  // namespace farmisle
