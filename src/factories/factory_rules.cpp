/*
 * Settles what queueing a recipe takes, sells production slots and replays a queue over time spent
 * closed. A recipe's lines go two ways: itemOf turns item lines into warehouse references for the
 * Stock helper, while money lines are summed and spent as Usd. takeIngredients and buySlot ask
 * their own check again before they change anything, so a caller may skip asking first; payMissing
 * goes straight to the spend. restoreQueue works on its arguments alone and leaves saving the
 * result to the caller.
 */
#include "factories/factory_rules.h"

#include <map>

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"

namespace farmisle::factory_rules {

std::optional<ItemRef> itemOf(const DataNhaMay::NguyenLieu& line) {
  if (line.loai == DataNhaMay::Loai::tien) return std::nullopt;
  // The ingredient categories are numbered as the warehouse numbers its own.
  return ItemRef{static_cast<LoaiKho>(static_cast<int>(line.loai)), line.id};
}

std::vector<Stock::Line> itemLines(const DataNhaMay::VatPham& recipe) {
  std::vector<Stock::Line> out;
  for (const auto& l : recipe.nl)
    if (auto item = itemOf(l)) out.push_back({*item, l.sl});
  return out;
}

int32_t moneyOf(const DataNhaMay::VatPham& recipe) {
  int32_t sum = 0;
  for (const auto& l : recipe.nl)
    if (l.loai == DataNhaMay::Loai::tien) sum += l.sl;
  return sum;
}

std::vector<Missing> missingLines(Game& game, const DataNhaMay::VatPham& recipe) {
  SaveStore& s = game.store();
  Stock stock(game);
  // What the earlier lines of the same item already claim of its count.
  std::map<std::pair<int, int>, int32_t> claimed;
  int32_t usdClaimed = 0;
  std::vector<Missing> out;
  for (const auto& l : recipe.nl) {
    if (auto item = itemOf(l)) {
      // A reference into the map, so the addition below is seen by later lines of the same item.
      // With 5 in stock and two lines of 3, the first sees 5 and passes; the second sees 2 and is
      // reported short.
      int32_t& used = claimed[{static_cast<int>(item->loai), item->id}];
      int32_t have = stock.count(*item) - used;
      if (have < 0) have = 0;
      if (have < l.sl) out.push_back({l, have});
      used += l.sl;
    } else {
      int32_t have = s.getInt(keys::usd) - usdClaimed;
      // Earlier lines can claim more than there is, so what is left is held at 0 and not reported
      // as negative.
      if (have < 0) have = 0;
      if (have < l.sl) out.push_back({l, have});
      usdClaimed += l.sl;
    }
  }
  return out;
}

Verdict canTakeIngredients(Game& game, const DataNhaMay::VatPham& recipe) {
  if (!missingLines(game, recipe).empty()) return refuseSilently();
  return std::nullopt;
}

Verdict takeIngredients(Game& game, const DataNhaMay::VatPham& recipe) {
  if (auto refused = canTakeIngredients(game, recipe)) return refused;
  // The check above covered items and money together, so a recipe short of either leaves both
  // untouched.
  Stock(game).takeOut(itemLines(recipe));
  if (int32_t usd = moneyOf(recipe); usd > 0) return paid(game.need<Manager>().accounts().spend(Currency::Usd, usd));
  return std::nullopt;
}

Verdict canPayMissing(const SaveStore& s) {
  if (s.getInt(keys::coin) < kMissingPrice) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

Verdict payMissing(Game& game) { return paid(game.need<Manager>().accounts().spend(Currency::Coin, kMissingPrice)); }

Verdict canBuySlot(Game& game, const std::string& factory, int k) {
  if (Tutorial::of(game).running()) return refuse(LoaiKey::lamtheohuongdan);
  const SaveStore& s = game.store();
  const int32_t slots = s.getInt(keys::soosanxuat(factory));
  // The bounds come before the price is read, which keeps the index within kSlotPrice. With 2
  // slots owned only k = 2 passes, for 10 gold.
  if (k < 0 || k != slots || slots >= kMaxSlots || s.getInt(keys::coin) < kSlotPrice[k]) return refuseSilently();
  return std::nullopt;
}

Verdict buySlot(Game& game, const std::string& factory, int k) {
  if (auto refused = canBuySlot(game, factory, k)) return refused;
  // The gold goes first: a refused spend returns with the slot count unchanged.
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Coin, kSlotPrice[k]))) return refused;
  game.store().setInt(keys::soosanxuat(factory), k + 1);
  return std::nullopt;
}

std::string linePicture(const Content& content, const DataNhaMay::NguyenLieu& line) {
  auto item = itemOf(line);
  if (!item) return "emoji:1F4B5";
  // An id past the catalogue gives no picture instead of a failed lookup; a negative id turns into
  // a huge size_t and ends here too.
  if (static_cast<size_t>(item->id) >= catalogueSize(content, item->loai)) return "";
  return itemInfo(content, *item).icon;
}

// The product in production finishes first if its seconds left have passed; every later
// position then takes its whole production time from what remains, in queue order, and the
// first that does not fit is in production with the rest.
Restored restoreQueue(const std::vector<int32_t>& times, int32_t x, int32_t left, int32_t elapsed) {
  const auto d = static_cast<int32_t>(times.size());
  Restored r{x, false, 0};
  if (x >= d) return r;
  // Strictly less, so a product whose last second has just passed counts as finished.
  if (elapsed < left) return {x, true, left - elapsed};
  elapsed -= left;
  ++r.sanxuatxong;
  // With times 60, 100 and 300, position 0 running with 20 left and 150 elapsed: 130 remain after
  // the first, 30 after the second, and the third is in production with 270 to go.
  while (r.sanxuatxong < d && elapsed >= times[static_cast<size_t>(r.sanxuatxong)]) {
    elapsed -= times[static_cast<size_t>(r.sanxuatxong)];
    ++r.sanxuatxong;
  }
  if (r.sanxuatxong < d) {
    r.running = true;
    r.time = times[static_cast<size_t>(r.sanxuatxong)] - elapsed;
  }
  return r;
}

}  // namespace farmisle::factory_rules
