/*
 * Moves goods by changing an item's count and the total load together in the save, then telling
 * listeners. Putting in raises the load first and writes the count only if that succeeded; taking
 * out checks all lines before it touches one. No number is kept here, so each query reads the save
 * again.
 */
#include "inventory/stock.h"

#include <map>
#include <utility>

#include "core/keys.h"
#include "inventory/stock_changes.h"
#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"

namespace farmisle {

int32_t Stock::count(ItemRef item) const { return game_.store().getInt(countKey(item)); }
int32_t Stock::load() const { return game_.store().getInt(keys::slkho); }
int32_t Stock::capacity() const { return game_.store().getInt(keys::slkhomax); }

namespace {

// Filling up exactly is allowed: with capacity 50 and load 45, 5 more fit and 6 do not.
bool roomFor(const SaveStore& s, int32_t n) { return s.getInt(keys::slkhomax) >= s.getInt(keys::slkho) + n; }

}  // namespace

bool Stock::raiseLoad(SaveStore& s, int32_t n) {
  if (!roomFor(s, n)) return false;
  s.setInt(keys::slkho, s.getInt(keys::slkho) + n);
  return true;
}

bool Stock::fits(int32_t n) const { return roomFor(game_.store(), n); }

void Stock::lowerLoad(SaveStore& s, int32_t n) { s.setInt(keys::slkho, s.getInt(keys::slkho) - n); }

Signal<ItemRef>* Stock::changed(Game& game) {
  // None until the warehouse is installed: counts the saved world sets up before it tell nobody.
  auto* c = game.the<StockChanges>();
  return c ? &c->changed : nullptr;
}

void Stock::told(ItemRef item) {
  if (Signal<ItemRef>* s = changed(game_)) s->emit(item);
}

// ---- in ------------------------------------------------------------------------------------

bool Stock::putIn(ItemRef item, int32_t n, std::optional<Vec2> at) {
  // A negative amount is refused without a notice, since the warehouse is not full.
  if (n < 0) return false;
  if (!raiseLoad(game_.store(), n)) {
    auto& tb = game_.need<ThongBaoController>();
    if (at)
      tb.hienThongBao(LoaiKey::khoday, 0, *at);
    else
      tb.hienCanvas(LoaiKey::khoday, 0);
    return false;
  }
  game_.store().setInt(countKey(item), count(item) + n);
  told(item);
  return true;
}

void Stock::putInOverCapacity(ItemRef item, int32_t n) {
  if (n <= 0) return;
  SaveStore& s = game_.store();
  s.setInt(countKey(item), count(item) + n);
  // Written directly because raiseLoad would refuse. With capacity 50, a load of 48 plus 5 becomes
  // 53, and putIn then refuses even one unit until the load is down to 49.
  s.setInt(keys::slkho, s.getInt(keys::slkho) + n);
  told(item);
}

// ---- out -----------------------------------------------------------------------------------

bool Stock::has(ItemRef item, int32_t n) const { return n >= 0 && count(item) >= n; }

bool Stock::has(const std::vector<Line>& lines) const {
  // Two lines of the same item draw on the same count.
  std::map<std::pair<int, int>, int64_t> need;
  for (const Line& l : lines) {
    if (l.n < 0) return false;
    // Lines of 3 and 4 of one item need 7 together, so a stock of 5 fails although each line alone
    // would pass. The 64-bit sum keeps large lines from overflowing.
    need[{static_cast<int>(l.item.loai), l.item.id}] += l.n;
  }
  for (auto& [k, n] : need)
    if (count({static_cast<LoaiKho>(k.first), k.second}) < n) return false;
  return true;
}

bool Stock::takeOut(ItemRef item, int32_t n) { return takeOut(std::vector<Line>{{item, n}}); }

bool Stock::takeOut(const std::vector<Line>& lines) {
  // Checking everything first means no line has to be undone. An empty list succeeds and changes
  // nothing.
  if (!has(lines)) return false;
  for (const Line& l : lines) {
    if (l.n == 0) continue;
    game_.store().setInt(countKey(l.item), count(l.item) - l.n);
    lowerLoad(game_.store(), l.n);
    // Told line by line, so a listener can hear of the first item while later lines are still in
    // stock.
    told(l.item);
  }
  return true;
}

}  // namespace farmisle
