// The five building catalogues of the shop, in the shop's tab order.
#pragma once

namespace farmisle {

enum class BuildingCategory { NhaDan, NhaCongDong, NhaThuongMai, NhaDacBiet, TrangTri };

inline constexpr BuildingCategory kBuildingCategories[] = {BuildingCategory::NhaDan, BuildingCategory::NhaCongDong,
                                                           BuildingCategory::NhaThuongMai, BuildingCategory::NhaDacBiet,
                                                           BuildingCategory::TrangTri};

}  // namespace farmisle
