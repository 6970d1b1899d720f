// An item in storage: its category and its index in that category's catalogue, the count key
// that holds how many units are stored, and the catalogue facts every list of goods shows.
#pragma once

#include <string>
#include <vector>

#include "core/content/content.h"

namespace farmisle {

// The four categories of goods (`ItemKho.Loai`), numbered as the warehouse numbers them.
enum class LoaiKho : int { nongsan = 0, sanpham = 1, vpoto = 2, vpthuyen = 3 };

struct ItemRef {
  LoaiKho loai = LoaiKho::nongsan;
  int id = 0;  // index into the category's catalogue
  bool operator==(const ItemRef&) const = default;
};

// `slnongsan`, `slvp`, `slvpoto` or `slvpthuyen` + id.
std::string countKey(ItemRef item);

// What a list shows of an item, read from its catalogue record.
struct ItemInfo {
  std::string ten, name;     // Vietnamese and English names
  std::string mota, detail;  // descriptions (crops have none)
  std::string icon;          // `iconsanpham` for crops, `iconOpen` for the others
  int giamua = 0, giaban = 0;
};

ItemInfo itemInfo(const Content& content, ItemRef item);
size_t catalogueSize(const Content& content, LoaiKho loai);

// Every item of the four catalogues in the warehouse's order: crops, tools and materials,
// sea goods, factory products, each in its catalogue's order.
std::vector<ItemRef> warehouseOrder(const Content& content);

}  // namespace farmisle
