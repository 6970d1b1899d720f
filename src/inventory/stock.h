// The one way goods go into and out of the warehouse. Every change of a count key goes through
// here, so the load (`slkho`) always equals the sum of all counts, and `changed` tells each
// change to those who show or watch the stock (the warehouse's counters, the houses' orders).
//
//   Stock stock(game);
//   if (!stock.putIn({LoaiKho::nongsan, id}, 1, plotPoint)) return;  // full: "khoday" shown there
//   if (!stock.takeOut({LoaiKho::sanpham, feed}, 1)) { /* the caller's own notice */ }
//   stock.takeOut({{{LoaiKho::nongsan, 0}, 3}, {{LoaiKho::vpoto, 5}, 1}});  // all lines or none
//
// Putting in: the load rule first (`raiseLoad`, the rule of `DialogNhaKho.tangkho`); when it
// refuses, the notice `khoday` shows over the given map point (or over the open dialogs) and
// nothing changes; otherwise the count rises by n and `changed` tells the item. Taking out: the
// count must hold n; it falls by n and the load with it, and `changed` tells each line's item.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "inventory/item_ref.h"
#include "platform/geometry.h"
#include "platform/signal.h"

namespace farmisle {

class Game;
class SaveStore;

class Stock {
 public:
  explicit Stock(Game& game) : game_(game) {}

  int32_t count(ItemRef item) const;
  int32_t load() const;      // `slkho`
  int32_t capacity() const;  // `slkhomax`

  // ---- in
  // n ≥ 0 units; false (and the notice) when they do not fit. `at` is the map point of the
  // building concerned; without it the notice shows above the open dialogs.
  bool putIn(ItemRef item, int32_t n, std::optional<Vec2> at = std::nullopt);
  // Whether n more units fit, by the load rule below (what `putIn` asks first).
  bool fits(int32_t n) const;
  // A reward that skips the capacity check (the video tool reward): count and load rise by n,
  // even past the capacity.
  void putInOverCapacity(ItemRef item, int32_t n);

  // ---- out
  struct Line {
    ItemRef item;
    int32_t n = 0;
  };
  bool has(ItemRef item, int32_t n) const;
  bool has(const std::vector<Line>& lines) const;
  // False, changing nothing, when a line asks for more than is stored (or a negative amount).
  bool takeOut(ItemRef item, int32_t n);
  bool takeOut(const std::vector<Line>& lines);
  bool takeOut(std::initializer_list<Line> lines) { return takeOut(std::vector<Line>(lines)); }

  // The signal of every change of a count (inventory/stock_changes.h); none in a bare scene.
  static Signal<ItemRef>* changed(Game& game);

  // ---- the load rule (`DialogNhaKho.tangkho` / `giamkho` apply it and refresh the counters)
  // Room for n more units: false when the load would pass the capacity; a load equal to the
  // capacity is allowed, and a negative n always succeeds.
  static bool raiseLoad(SaveStore& store, int32_t n);
  static void lowerLoad(SaveStore& store, int32_t n);

 private:
  void told(ItemRef item);
  Game& game_;
};

}  // namespace farmisle
