// The tour's shop steps: which tab and which row each category's steps point at.
#pragma once

#include "core/building_category.h"
#include "core/tutorial.h"

namespace farmisle::shop_tour {

struct Steps {
  BuildingCategory category;
  int tab;  // the step whose hand is on this category's tab
  int row;  // the step whose hand is on a row of its panel
};

inline constexpr Steps kSteps[] = {
    {BuildingCategory::NhaDacBiet, tour::kSpecialTab, tour::kSpecialRow},
    {BuildingCategory::NhaDan, tour::kHouseTab, tour::kHouseRow},
    {BuildingCategory::NhaCongDong, tour::kCommunityTab, tour::kCommunityRow},
    {BuildingCategory::NhaThuongMai, tour::kFactoryTab, tour::kFactoryRow},
    {BuildingCategory::NhaThuongMai, tour::kPenTab, tour::kPenRow},
};

// The tab of `category` was chosen, or one of its rows bought: the step showing it is done.
inline void completeTab(Tutorial& t, BuildingCategory category) {
  for (const Steps& s : kSteps)
    if (s.category == category && t.complete(s.tab)) return;
}
inline void completeRow(Tutorial& t, BuildingCategory category) {
  for (const Steps& s : kSteps)
    if (s.category == category && t.complete(s.row)) return;
}

}  // namespace farmisle::shop_tour
