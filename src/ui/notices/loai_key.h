// The kinds of one-second notice and the text each shows in Vietnamese and English.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace farmisle {

class Game;

enum class LoaiKey : int32_t {
  khongdutien = 0,
  khongduvang = 1,
  moocapdo = 2,
  xemvideo = 3,
  hetotrong = 4,
  khongduvp = 5,
  limit = 6,
  thieuNlieu = 7,
  thieucongtrinh = 8,
  khongthedatoday = 9,
  khoday = 10,
  Khongcovatpham = 11,
  khongdungngay = 12,
  lamtheohuongdan = 13,
  xongall = 14,
};

// The text of a notice kind in the player's language; `capdo` is appended to `moocapdo` and
// ignored elsewhere. None for `hetotrong` and for values outside the enumeration: the notice
// keeps its own text.
std::optional<std::string> noticeText(Game& game, LoaiKey loai, int capdo);

}  // namespace farmisle
