/*
 * Copies the fields that differently typed catalogues share into one BuildingRecord: a switch
 * picks the table and one template does the copying.
 */
#include "world/building_record.h"

namespace farmisle {

namespace {

template <class R>
std::optional<BuildingRecord> from(const std::vector<R>& data, int id) {
  // The id is the index itself: with three records 0 to 2 are found, while -1 and 3 give none.
  if (id < 0 || static_cast<size_t>(id) >= data.size()) return std::nullopt;
  const R& r = data[static_cast<size_t>(id)];
  BuildingRecord b;
  b.ten = r.ten;
  b.name = r.name;
  b.giamua = r.giamua;
  b.exp = r.exp;
  // Checked at compile time, so record types without this field still compile and keep the default
  // 0.
  if constexpr (requires { r.sodan; }) b.sodan = r.sodan;
  b.iconshop = r.iconshop;
  b.iconshoplock = r.iconshoplock;
  return b;
}

}  // namespace

std::optional<BuildingRecord> buildingRecord(const Content& c, BuildingCategory category, int id) {
  switch (category) {
    case BuildingCategory::NhaDan:
      return from(c.nd.data, id);
    case BuildingCategory::NhaCongDong:
      return from(c.ncd.data, id);
    case BuildingCategory::NhaThuongMai:
      return from(c.ntm.data, id);
    case BuildingCategory::NhaDacBiet:
      return from(c.ndb.data, id);
    case BuildingCategory::TrangTri:
      return from(c.tt.data, id);
    case BuildingCategory::nhathuong:
      break;
  }
  return std::nullopt;
}

}  // namespace farmisle
