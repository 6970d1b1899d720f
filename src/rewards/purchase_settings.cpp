/*
 * Turns the "purchases" member of settings.json into the listing the store is set up with, and
 * stops at the first fault through contentFail. The checks run from the outside in: the root, the
 * member, its field names, then each pack in the order of kCurrencyPacks. That table is the single
 * list of valid fields, so a pack added there must also appear in the settings.
 */
#include "rewards/purchase_settings.h"

#include "core/content/content_parser.h"
#include "core/content/record_reader.h"
#include "rewards/currency_packs.h"

namespace farmisle {

using nlohmann::json;

PurchaseSettings parsePurchaseSettings(const json& settings, const std::string& file) {
  const std::string where = "purchases";
  if (!settings.is_object()) contentFail(file, "", "must be an object");
  auto it = settings.find(where);
  if (it == settings.end()) contentFail(file, "", "field purchases: missing");
  const json& all = *it;
  if (!all.is_object()) contentFail(file, where, "must be an object");
  PurchaseSettings out;
  for (auto f = all.begin(); f != all.end(); ++f) {
    bool known = false;
    for (const CurrencyPack& p : kCurrencyPacks) known = known || f.key() == p.field;
    if (!known) contentFail(file, where, "field " + f.key() + ": unknown field");
  }
  // The loop above rejects names the table lacks; this one walks the table itself, so a pack left
  // out of the settings is caught too.
  for (const CurrencyPack& p : kCurrencyPacks) {
    const std::string at = where + "." + p.field;
    auto pack = all.find(p.field);
    if (pack == all.end()) contentFail(file, where, std::string("field ") + p.field + ": missing");
    if (!pack->is_object()) contentFail(file, at, "must be an object");
    for (auto f = pack->begin(); f != pack->end(); ++f)
      if (f.key() != "id" && f.key() != "price") contentFail(file, at, "field " + f.key() + ": unknown field");
    auto text = [&](const char* key) {
      auto v = pack->find(key);
      if (v == pack->end()) contentFail(file, at, std::string("field ") + key + ": missing");
      if (!v->is_string() || v->get<std::string>().empty())
        contentFail(file, at, std::string("field ") + key + ": must be a non-empty string");
      return v->get<std::string>();
    };
    // The braces evaluate left to right, so a pack lacking both values is reported for its id.
    out.packs[p.field] = {text("id"), text("price")};
  }
  return out;
}

PurchaseSettings loadPurchaseSettings(const std::string& contentDir) {
  const std::string file = "settings.json";
  return parsePurchaseSettings(readContentFile(contentDir, file), file);
}

}  // namespace farmisle
