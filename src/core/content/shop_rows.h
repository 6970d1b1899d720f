// The building shop's row lists, one per category panel, in display order.
#pragma once

#include <vector>

namespace farmisle {

struct ShopRow {
  int capmo = 1;  // unlock level of the row
  int id = 0;     // catalogue id of the building it sells
};

struct ShopRows {
  std::vector<ShopRow> ShopNhaDan, ShopNhaCongDong, ShopThuongMai, ShopNhaDacBiet, ShopTrangTri;
};

}  // namespace farmisle
