/*
 * Loads everything advertising needs from the content folder and refuses whatever is malformed.
 * loadAdsSettings takes the "ads" member of settings.json through readAds, then gives
 * ads_config.json to parseBundledAdsConfig and stores the result beside the three strings.
 * Problems are reported with the file and the field, so the caller gets either complete settings
 * or an error, with no half-filled result.
 */
#include "rewards/ads_settings.h"

#include <nlohmann/json.hpp>

#include "core/content/content_parser.h"
#include "core/content/record_reader.h"

namespace farmisle {

namespace {

using nlohmann::json;

bool webAddress(const std::string& s) { return s.starts_with("http://") || s.starts_with("https://"); }

// The "ads" member: three strings; the endpoint may be empty, the others not.
void readAds(const json& ads, const std::string& file, AdsSettings& out) {
  const std::string where = "ads";
  if (!ads.is_object()) contentFail(file, where, "must be an object");
  // Unknown names are looked for first, so a misspelt key such as "jsonUrl" is reported as unknown
  // and not as a missing JsonUrl.
  for (auto it = ads.begin(); it != ads.end(); ++it)
    if (it.key() != "JsonUrl" && it.key() != "probeUrl" && it.key() != "testDeviceId")
      contentFail(file, where, "field " + it.key() + ": unknown field");
  // The lines after a failed check use the iterator and the value, so this relies on contentFail
  // leaving by an exception.
  auto text = [&](const char* key, bool mayBeEmpty) {
    auto it = ads.find(key);
    if (it == ads.end()) contentFail(file, where, std::string("field ") + key + ": missing");
    if (!it->is_string()) contentFail(file, where, std::string("field ") + key + ": must be a string");
    std::string s = it->get<std::string>();
    if (s.empty() && !mayBeEmpty) contentFail(file, where, std::string("field ") + key + ": must not be empty");
    return s;
  };
  out.JsonUrl = text("JsonUrl", true);
  out.probeUrl = text("probeUrl", false);
  out.testDeviceId = text("testDeviceId", false);
  if (!out.JsonUrl.empty() && !webAddress(out.JsonUrl))
    contentFail(file, where, "field JsonUrl: must be empty or start with http:// or https://");
  if (!webAddress(out.probeUrl)) contentFail(file, where, "field probeUrl: must start with http:// or https://");
}

}  // namespace

AdsConfig parseBundledAdsConfig(const json& doc, const std::string& file) {
  RecordReader top(doc, file, "");
  AdsConfig c;
  if (top.has("status")) c.status = top.text("status");
  if (top.has("message")) c.message = top.text("message");
  RecordReader d(top.object("data"), file, "data");
  top.finish();
  AdsConfig::Data& data = c.data;
  // Members read without has() are required; those behind has() are the ones the game does not
  // use, and they keep their defaults when absent.
  data.intrestial_ad = d.texts("intrestial_ad");
  data.rewarded_ad = d.texts("rewarded_ad");
  data.open_ad = d.texts("open_ad");
  if (d.has("banner_ad")) data.banner_ad = d.texts("banner_ad");
  if (d.has("native_ad")) data.native_ad = d.texts("native_ad");
  if (d.has("privacy_policy")) data.privacy_policy = d.text("privacy_policy");
  data.is_intrestial = d.flag("is_intrestial");
  data.is_rewarded = d.flag("is_rewarded");
  data.is_open = d.flag("is_open");
  if (d.has("is_bannar")) data.is_bannar = d.flag("is_bannar");
  data.couter_intrestial = d.integer("couter_intrestial", 0);
  d.finish();
  // A format that is on must have a unit to try: is_open true with an empty open_ad fails on
  // "open_ad", while is_open false accepts the empty list.
  auto needUnits = [&](bool on, const std::vector<std::string>& units, const char* key) {
    if (on && units.empty()) d.fail(key, "must list at least one unit while the format is on");
  };
  needUnits(data.is_intrestial, data.intrestial_ad, "intrestial_ad");
  needUnits(data.is_rewarded, data.rewarded_ad, "rewarded_ad");
  needUnits(data.is_open, data.open_ad, "open_ad");
  return c;
}

AdsSettings loadAdsSettings(const std::string& contentDir) {
  AdsSettings s;
  const std::string settingsFile = "settings.json";
  json settings = readContentFile(contentDir, settingsFile);
  if (!settings.is_object()) contentFail(settingsFile, "", "must be an object");
  auto ads = settings.find("ads");
  if (ads == settings.end()) contentFail(settingsFile, "", "field ads: missing");
  readAds(*ads, settingsFile, s);
  const std::string configFile = "ads_config.json";
  s.bundled = parseBundledAdsConfig(readContentFile(contentDir, configFile), configFile);
  return s;
}

}  // namespace farmisle
