/*
 * Decides which market slot may be bought, takes the gold for it, and converts goods categories to
 * and from their saved names. The number of open slots and the price of the next one live in the
 * save store, where seed writes their first values and buySlot moves both on together.
 */
#include "trade/market_rules.h"

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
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

// With 4 slots unlocked this gives 10 + 0 * 20 = 10, with 6 it gives 10 + 2 * 20 = 50.
int slotPrice(int unlocked) { return kFirstSlotPrice + (unlocked - kFreeSlots) * kSlotPriceStep; }

bool slotForSale(const SaveStore& s, int k) { return k == s.getInt(keys::slgiohang); }

Verdict canBuySlot(const SaveStore& s, int k) {
  if (!slotForSale(s, k) || s.getInt(keys::coin) < s.getInt(keys::giamogiohang)) return refuseSilently();
  return std::nullopt;
}

Verdict buySlot(Game& game, int k) {
  SaveStore& s = game.store();
  if (auto refused = canBuySlot(s, k)) return refused;
  const int32_t price = s.getInt(keys::giamogiohang);
  // Payment comes before the writes, so a refusal leaves the slot count and the price as they
  // were.
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Coin, price))) return refused;
  s.setInt(keys::slgiohang, s.getInt(keys::slgiohang) + 1);
  s.setInt(keys::giamogiohang, price + kSlotPriceStep);
  s.setString(keys::trangthaigiohang(k), chuacohang);
  return std::nullopt;
}

void seed(SaveStore& s) {
  if (s.hasKey(keys::slgiohang)) return;
  s.setInt(keys::slgiohang, kFreeSlots);
  s.setInt(keys::giamogiohang, kFirstSlotPrice);
  for (int i = 0; i < kFreeSlots; ++i) s.setString(keys::trangthaigiohang(i), chuacohang);
}

}  // namespace farmisle::market
