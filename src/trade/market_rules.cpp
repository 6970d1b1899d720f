/*
 * Names the market's goods categories for its saved keys, works out slot prices and writes the
 * starting slots of a new stand. loaiOf() searches through loaihang(), so the names are kept in
 * one place.
 */
#include "trade/market_rules.h"

#include "core/keys.h"
#include "platform/store/save_store.h"

namespace farmisle::market {

std::string loaihang(LoaiKho loai) {
  switch (loai) {
    case LoaiKho::nongsan:
      return "nongsan";
    case LoaiKho::sanpham:
      return "spnhamay";
    case LoaiKho::vpthuyen:
      return "thuyen";
    case LoaiKho::vpoto:
      return "oto";
  }
  return "nongsan";
}

std::optional<LoaiKho> loaiOf(const std::string& s) {
  for (LoaiKho l : {LoaiKho::nongsan, LoaiKho::sanpham, LoaiKho::vpthuyen, LoaiKho::vpoto})
    if (loaihang(l) == s) return l;
  return std::nullopt;
}

// With 6 slots unlocked the next costs 10 + (6 - 4) * 20 = 50.
int slotPrice(int unlocked) { return kFirstSlotPrice + (unlocked - kFreeSlots) * kSlotPriceStep; }

void seed(SaveStore& s) {
  if (s.hasKey(keys::slgiohang)) return;
  s.setInt(keys::slgiohang, kFreeSlots);
  s.setInt(keys::giamogiohang, kFirstSlotPrice);
  for (int i = 0; i < kFreeSlots; ++i) s.setString(keys::trangthaigiohang(i), chuacohang);
}

}  // namespace farmisle::market
