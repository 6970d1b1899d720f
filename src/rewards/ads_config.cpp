#include "rewards/ads_config.h"

#include <algorithm>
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

// How deep arrays and objects nest, counted outside strings; stops counting past `most`.
int nesting(std::string_view text, int most) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}')
      --depth;
    if (deepest > most) break;
  }
  return deepest;
}

// A string longer than its bound anywhere in the document.
bool overlong(const json& v) {
  if (v.is_string()) return v.get_ref<const std::string&>().size() > kMaxConfigText;
  if (v.is_array() || v.is_object()) {
    for (const json& e : v)
      if (overlong(e)) return true;
    if (v.is_object())
      for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key().size() > kMaxConfigText) return true;
  }
  return false;
}

}  // namespace

std::optional<AdsConfig> readAdsConfig(std::string_view text) {
  if (nesting(text, kMaxConfigDepth) > kMaxConfigDepth) return std::nullopt;
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  if (overlong(doc)) return std::nullopt;  // a unit id no ad network issues: the document is not trusted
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
