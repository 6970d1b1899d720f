// The rules of residents' orders as plain functions: drawing an order for a level, the stock
// lines it asks for (one item asked on two lines counts once, summed), and whether the stock
// fills it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/content/content.h"
#include "core/refusal.h"
#include "inventory/stock.h"
#include "platform/random.h"

namespace farmisle {

class Game;
class SaveStore;

namespace order_rules {

inline constexpr int kGoldPrice = 5;  // completing an order without goods
inline constexpr int kMaxLines = 3;
inline constexpr int kWaitMin = 10, kWaitMax = 20;  // seconds before the next order, [10, 20)

// One line: `loaidh` 0 crop, 1 factory product, 2 sea good; catalogue index; quantity.
struct Line {
  int loaidh = 0;
  int id = 0;
  int sl = 1;
};
struct Order {
  std::vector<Line> lines;
  int32_t money = 0;  // 2 x the sum of the lines' sale values
  int32_t exp = 0;
  int iconkhachhang = 0;
};

ItemRef itemOf(const Line& l);
// The price and picture of a line's item.
int32_t giaban(const Content& content, const Line& l);

// Draws an order for a player at `level`: 1 line below level 5, 1-2 to level 9, 1-3 from 10;
// crops only below 5, crops and products to 9, all three from 10; quantities 1-2 below 10,
// 1-3 from 10; each item uniform among those unlocked at the level.
Order draw(const Content& content, int level, Random& random);

// The order saved for house `name` (its `sldh` lines), and writing one.
Order load(const SaveStore& store, const std::string& name);
void save(SaveStore& store, const std::string& name, const Order& order);

// What the order takes from the warehouse, line by line.
std::vector<Stock::Line> stockLines(const std::vector<Line>& lines);

// Delivering house `name`'s order with the goods: `khongduvp` unless it has one and the stock
// holds every line (one item on two lines needs the sum); the goods then leave together.
Verdict canDeliver(Game& game, const std::string& name);
Verdict deliver(Game& game, const std::string& name);
// Completing it with kGoldPrice gold instead: `khongduvang` short of gold; silent without an
// order.
Verdict canCompleteWithGold(Game& game, const std::string& name);
Verdict completeWithGold(Game& game, const std::string& name);

}  // namespace order_rules
}  // namespace farmisle
