// The advertising service's settings (content/settings.json, member "ads") and the bundled
// configuration (content/ads_config.json) that is in force when no endpoint is set.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "rewards/ads_config.h"

namespace farmisle {

struct AdsSettings {
  std::string JsonUrl;       // the configuration endpoint; empty: the bundled configuration
  std::string probeUrl;      // a page that is always up, asked first to learn whether we are online
  std::string testDeviceId;  // the device that receives test ads
  AdsConfig bundled;         // content/ads_config.json
};

// Reads both files from the content folder. A broken file throws ContentError naming the
// file and the field.
AdsSettings loadAdsSettings(const std::string& contentDir);

// Checks a bundled configuration document strictly (every member the game uses present and of
// its type, nothing unknown); `file` names it in the error.
AdsConfig parseBundledAdsConfig(const nlohmann::json& doc, const std::string& file);

}  // namespace farmisle
