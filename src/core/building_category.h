// The category of a building, one enum for the whole game: `GridObject.Loai` on the map (saved
// and authored in island.json by its number), and the catalogue a shop tab sells. The shop's
// five catalogues are `kBuildingCategories`, in its tab order; `nhathuong` is an island
// building outside them (the warehouse, the port, ...).
#pragma once

#include <cstdint>

namespace farmisle {

enum class BuildingCategory : int32_t {
  nhadan = 0,
  nhacongdong = 1,
  nhathuongmai = 2,
  nhadacbiet = 3,
  nhathuong = 4,
  trangtri = 5,
  // The same categories as the shop and the catalogues name them.
  NhaDan = nhadan,
  NhaCongDong = nhacongdong,
  NhaThuongMai = nhathuongmai,
  NhaDacBiet = nhadacbiet,
  TrangTri = trangtri,
};

inline constexpr BuildingCategory kBuildingCategories[] = {BuildingCategory::NhaDan, BuildingCategory::NhaCongDong,
                                                           BuildingCategory::NhaThuongMai, BuildingCategory::NhaDacBiet,
                                                           BuildingCategory::TrangTri};

}  // namespace farmisle
