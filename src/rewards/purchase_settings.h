// The store settings of the ten currency packs (content/settings.json, member "purchases"):
// for each pack field (`coin_purchase_100`, ..., `money_purchase_4000`) its store product id
// and the price the store sheet shows.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace farmisle {

struct PackListing {
  std::string id;
  std::string price;
};

struct PurchaseSettings {
  std::map<std::string, PackListing> packs;  // by pack field
};

// Reads the member from the content folder; a broken one throws ContentError naming the
// file and the field. Every pack field must be there with a non-empty id and price (two
// packs may share an id).
PurchaseSettings loadPurchaseSettings(const std::string& contentDir);
PurchaseSettings parsePurchaseSettings(const nlohmann::json& settings, const std::string& file);

}  // namespace farmisle
