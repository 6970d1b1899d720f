#include "rewards/ads_config.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace farmisle {

namespace {

using nlohmann::json;

void readText(const json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

void readFlag(const json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_boolean()) out = it->get<bool>();
}

// A list holding anything but strings is of the wrong type as a whole.
void readTexts(const json& o, const char* key, std::vector<std::string>& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_array()) return;
  std::vector<std::string> v;
  v.reserve(it->size());
  for (const json& e : *it) {
    if (!e.is_string()) return;
    v.push_back(e.get<std::string>());
  }
  out = std::move(v);
}

// A whole number from 0 to the largest int; negative counts are of the wrong type.
void readCount(const json& o, const char* key, int& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_unsigned()) return;
  auto n = it->get<uint64_t>();
  if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) out = static_cast<int>(n);
}

}  // namespace

std::optional<AdsConfig> readAdsConfig(std::string_view text) {
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  AdsConfig c;
  readText(doc, "status", c.status);
  readText(doc, "message", c.message);
  auto d = doc.find("data");
  if (d != doc.end() && d->is_object()) {
    AdsConfig::Data& data = c.data;
    readTexts(*d, "banner_ad", data.banner_ad);
    readTexts(*d, "intrestial_ad", data.intrestial_ad);
    readTexts(*d, "rewarded_ad", data.rewarded_ad);
    readTexts(*d, "native_ad", data.native_ad);
    readTexts(*d, "open_ad", data.open_ad);
    readText(*d, "privacy_policy", data.privacy_policy);
    readFlag(*d, "is_intrestial", data.is_intrestial);
    readFlag(*d, "is_rewarded", data.is_rewarded);
    readFlag(*d, "is_bannar", data.is_bannar);
    readFlag(*d, "is_open", data.is_open);
    readCount(*d, "couter_intrestial", data.couter_intrestial);
  }
  return c;
}

}  // namespace farmisle
