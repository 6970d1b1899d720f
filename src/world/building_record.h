// What the shop and placement read of a building's catalogue record, whatever its catalogue.
#pragma once

#include <optional>
#include <string>

#include "core/building_category.h"
#include "core/content/content.h"

namespace farmisle {

struct BuildingRecord {
  std::string ten, name;    // Vietnamese and English name
  int giamua = 0, exp = 0;  // price in money, experience on confirmation
  int sodan = 0;            // residents (houses) or ceiling raise (community buildings); 0 elsewhere
  std::string iconshop, iconshoplock;
};

// The record of catalogue id `id`, or none when the id is not in the catalogue.
std::optional<BuildingRecord> buildingRecord(const Content& content, BuildingCategory category, int id);

}  // namespace farmisle
