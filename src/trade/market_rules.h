// The market stand's figures: its slots, their states and prices, and the goods categories
// it sells with the names its saved keys use.
#pragma once

#include <optional>
#include <string>

#include "core/game_rules.h"
#include "core/refusal.h"
#include "inventory/item_ref.h"

namespace farmisle {

class Game;
class SaveStore;

namespace market {

inline constexpr int kOpenLevel = rules::kMarketLevel;
inline constexpr int kFreeSlots = 4;
inline constexpr int kFirstSlotPrice = 10;  // gold, the fifth slot; each further one 20 more
inline constexpr int kSlotPriceStep = 20;
inline constexpr int kSaleSeconds = 120;
inline constexpr int kPriceStep = 5;                        // the unit price moves by 5
inline constexpr int kPriceBand = rules::kMarketPriceBand;  // up to 10 over the selling price

// Slot states (`trangthaigiohang` + i).
inline constexpr char chuacohang[] = "chuacohang";  // empty
inline constexpr char dangban[] = "dangban";        // on sale
inline constexpr char daban[] = "daban";            // sold, money not yet taken

// "nongsan", "spnhamay", "thuyen", "oto" for the four kinds of goods, and back.
std::string loaihang(LoaiKho loai);
std::optional<LoaiKho> loaiOf(const std::string& loaihang);

// The gold price of the slot after `unlocked` slots: 10, 30, 50, ...
int slotPrice(int unlocked);
// Whether slot k is the one for sale now: the one after those open.
bool slotForSale(const SaveStore& s, int k);
// Opening slot k for its gold (`giamogiohang`, which then rises by 20): only the one for sale;
// short of gold nothing happens, without a notice.
Verdict canBuySlot(const SaveStore& s, int k);
Verdict buySlot(Game& game, int k);

// Seeds a new game's stand (four empty slots, the fifth for 10 gold) when it has none.
void seed(SaveStore& s);

}  // namespace market
}  // namespace farmisle
