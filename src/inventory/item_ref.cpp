/*
 * Turns a category and index into the store key of the item's count and into one common set of
 * catalogue facts, so callers can treat the four kinds of goods alike.
 */
#include "inventory/item_ref.h"

#include "core/keys.h"

namespace farmisle {

std::string countKey(ItemRef item) {
  switch (item.loai) {
    case LoaiKho::nongsan:
      return keys::slnongsan(item.id);
    case LoaiKho::sanpham:
      return keys::slvp(item.id);
    case LoaiKho::vpoto:
      return keys::slvpoto(item.id);
    case LoaiKho::vpthuyen:
      return keys::slvpthuyen(item.id);
  }
  // Reached only by a value outside the four categories, which then shares the crop key of the
  // same id.
  return keys::slnongsan(item.id);
}

ItemInfo itemInfo(const Content& c, ItemRef item) {
  // A negative id wraps to a huge size_t, so `at` below rejects it just like an index past the
  // end.
  auto i = static_cast<size_t>(item.id);
  switch (item.loai) {
    case LoaiKho::nongsan: {
      const auto& r = c.ns.data.at(i);
      return {r.ten, r.name, "", "", r.iconsanpham, r.giamua, r.giaban};
    }
    case LoaiKho::sanpham: {
      const auto& r = c.spNhaMay.data.at(i);
      return {r.ten, r.name, r.mota, r.detail, r.iconOpen, r.giamua, r.giaban};
    }
    case LoaiKho::vpoto: {
      const auto& r = c.oto.data.at(i);
      return {r.ten, r.name, r.mota, r.detail, r.iconOpen, r.giamua, r.giaban};
    }
    case LoaiKho::vpthuyen: {
      const auto& r = c.thuyen.data.at(i);
      return {r.ten, r.name, r.mota, r.detail, r.iconOpen, r.giamua, r.giaban};
    }
  }
  return {};
}

size_t catalogueSize(const Content& c, LoaiKho loai) {
  switch (loai) {
    case LoaiKho::nongsan:
      return c.ns.data.size();
    case LoaiKho::sanpham:
      return c.spNhaMay.data.size();
    case LoaiKho::vpoto:
      return c.oto.data.size();
    case LoaiKho::vpthuyen:
      return c.thuyen.data.size();
  }
  return 0;
}

std::vector<ItemRef> warehouseOrder(const Content& c) {
  std::vector<ItemRef> out;
  // The order is spelled out because it differs from the enum's numbers: it runs 0, 2, 3, 1.
  for (LoaiKho loai : {LoaiKho::nongsan, LoaiKho::vpoto, LoaiKho::vpthuyen, LoaiKho::sanpham})
    for (size_t i = 0; i < catalogueSize(c, loai); ++i) out.push_back({loai, static_cast<int>(i)});
  return out;
}

}  // namespace farmisle
