/*
 * Finds a notice's wording by using the kind's number as an index into a table of text pairs. The
 * rows must therefore stay in the order of the LoaiKey values.
 */
#include "ui/notices/loai_key.h"

#include <array>

namespace farmisle {

namespace {

// Both pointers are null for a kind without a text; noticeText tests only vi, so a row must fill
// both or neither.
struct Texts {
  const char* vi;
  const char* en;
};

// Indexed by the kind's value; hetotrong has none.
constexpr std::array<Texts, 15> kTexts{{
    {"Không đủ tiền", "Not enoug money"},
    {"Không đủ vàng", "Not enough coin"},
    {"Mở ở cấp độ ", "Unlock at level "},
    {"Mời bạn thử lại lần khác, chúc bạn may mắn!", "Please try again later, good luck!"},
    {nullptr, nullptr},
    {"Không đủ vật phẩm!", "Not enough item!"},
    {"Đã đạt giới hạn!", "Reached the limit!"},
    {"Không đủ nguyên liệu!", "Not enough material!"},
    {"Không đủ công trình công cộng!", "Not enough public works!"},
    {"Không thể đặt ở vị trí này!", "Can't put in this position!"},
    {"Kho đã đầy!", "Storge is full!"},
    {"Không có vật phẩm cần sản xuất", "There is no product needed to be made"},
    {"Không thể nhận phần quà này vào hôm nay", "Cannot received this gift for today"},
    {"Bạn cần hoàn thành hướng dẫn để sử dụng chức năng này!",
     "You need to complete the tutorial to use this feature!"},
    {"Đã sản xuất xong tất cả!", "Finished all production!"},
}};

}  // namespace

std::optional<std::string> noticeText(LoaiKey loai, int capdo, bool vietnamese) {
  auto k = static_cast<int32_t>(loai);
  // The range is tested before the table is indexed, so a value such as -1 or 15 gives no text
  // instead of reading outside it.
  if (k < 0 || k >= static_cast<int32_t>(kTexts.size()) || !kTexts[static_cast<size_t>(k)].vi) return std::nullopt;
  const Texts& t = kTexts[static_cast<size_t>(k)];
  std::string text = vietnamese ? t.vi : t.en;
  // The table's text ends in a space for this: level 5 gives "Unlock at level 5".
  if (loai == LoaiKey::moocapdo) text += std::to_string(capdo);
  return text;
}

}  // namespace farmisle
