// The advertising configuration: which ad formats are on, the unit ids tried for each (in
// order), and how often interstitials show. It arrives as a JSON document from the
// configuration endpoint, or ships in content/ads_config.json.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace farmisle {

struct AdsConfig {
  struct Data {
    std::vector<std::string> banner_ad;      // not used: the game shows no banner
    std::vector<std::string> intrestial_ad;  // interstitial units, in the order they are tried
    std::vector<std::string> rewarded_ad;
    std::vector<std::string> native_ad;  // not used
    std::vector<std::string> open_ad;    // app-open units
    std::string privacy_policy;          // not used
    bool is_intrestial = false;
    bool is_rewarded = false;
    bool is_bannar = false;  // not used
    bool is_open = false;
    int couter_intrestial = 0;  // an interstitial on every n-th request
  };

  std::string status;   // not used
  std::string message;  // not used
  Data data;
};

// Outside text is bounded: a document nested deeper than kMaxConfigDepth, or holding a string
// (a unit id, a message) longer than kMaxConfigText letters, is ignored whole.
inline constexpr int kMaxConfigDepth = 16;
inline constexpr size_t kMaxConfigText = 200;

// Reads a configuration document member by member. Nothing comes back when the text is not a
// JSON object or breaks the bounds above. A member that is missing, or of another type than the game expects, keeps
// its default; so does an interstitial count that is negative or too large.
std::optional<AdsConfig> readAdsConfig(std::string_view text);

}  // namespace farmisle
