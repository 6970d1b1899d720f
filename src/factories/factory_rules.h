// The rules of a factory's queue as plain functions: what a recipe's ingredients are in the
// warehouse's terms, which of them the stock covers, what a slot costs, and how the time spent
// closed finishes queued products one position after another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/content/catalogues.h"
#include "core/refusal.h"
#include "inventory/stock.h"

namespace farmisle {

class Game;
class SaveStore;

namespace factory_rules {

inline constexpr int kMaxSlots = 5;
inline constexpr int kFirstSlots = 2;
inline constexpr int kMissingPrice = 5;  // gold for every ingredient of a recipe
// Gold price of unlocking slot k (0..4): the first two come with the factory.
inline constexpr int kSlotPrice[kMaxSlots] = {0, 0, 10, 20, 30};

// The warehouse item of an ingredient line; none for money.
std::optional<ItemRef> itemOf(const DataNhaMay::NguyenLieu& line);
// The item lines of a recipe for the stock helper, and its money line's total.
std::vector<Stock::Line> itemLines(const DataNhaMay::VatPham& recipe);
int32_t moneyOf(const DataNhaMay::VatPham& recipe);

// One ingredient line the stock does not cover: what is needed, what is there.
struct Missing {
  DataNhaMay::NguyenLieu line;
  int32_t have = 0;
};
// The lines not covered, in recipe order (empty: the recipe can be queued from stock). Two
// lines of one item are covered together.
std::vector<Missing> missingLines(Game& game, const DataNhaMay::VatPham& recipe);

// Queueing a recipe from stock: its items leave the warehouse and its money is paid, in one
// step. Silent when a line is short (the missing-ingredient panel says which).
Verdict canTakeIngredients(Game& game, const DataNhaMay::VatPham& recipe);
Verdict takeIngredients(Game& game, const DataNhaMay::VatPham& recipe);
// Gold in place of every ingredient of a recipe: `khongduvang` without kMissingPrice gold.
Verdict canPayMissing(const SaveStore& s);
Verdict payMissing(Game& game);
// Slot k of a factory: only the next one is for sale, never a sixth, and not with the tour's
// gold (`lamtheohuongdan`); short of gold nothing happens, without a notice.
Verdict canBuySlot(Game& game, const std::string& factory, int k);
Verdict buySlot(Game& game, const std::string& factory, int k);

// The picture of an ingredient line's item (`iconsanpham` for crops, `iconOpen` otherwise).
std::string linePicture(const Content& content, const DataNhaMay::NguyenLieu& line);

// Where the queue stands after `elapsed` seconds closed. `times` holds the production time of
// every queue position; position `sanxuatxong` was in production with `left` seconds to go.
struct Restored {
  int32_t sanxuatxong = 0;
  bool running = false;  // position sanxuatxong is in production
  int32_t time = 0;      // its seconds left
};
Restored restoreQueue(const std::vector<int32_t>& times, int32_t sanxuatxong, int32_t left, int32_t elapsed);

}  // namespace factory_rules
}  // namespace farmisle
