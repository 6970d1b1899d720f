/*
 * Draws residents' orders, keeps them in the save store under a house's name, and settles them
 * with goods or gold. A line holds only a category and an index into that category's catalogue;
 * itemOf turns the pair into the ItemRef that pricing and the warehouse use. Settling takes the
 * goods or the gold and nothing more: the saved order and its reward are not touched here.
 */
#include "trade/order_rules.h"

#include <algorithm>

#include "core/game_rules.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/store/save_store.h"

namespace farmisle::order_rules {

namespace {

// The catalogue indices of a category's items unlocked at `level`.
std::vector<int> unlocked(const Content& c, int loaidh, int level) {
  std::vector<int> out;
  auto collect = [&](const auto& data) {
    for (size_t i = 0; i < data.size(); ++i)
      if (data[i].capmo <= level) out.push_back(static_cast<int>(i));
  };
  if (loaidh == 0) collect(c.ns.data);
  if (loaidh == 1) collect(c.spNhaMay.data);
  if (loaidh == 2) collect(c.thuyen.data);
  return out;
}

}  // namespace

ItemRef itemOf(const Line& l) {
  // The array's order gives `loaidh` its meaning, and the clamp keeps a damaged saved value inside
  // it: 7 is read as 2, a sea good.
  static constexpr LoaiKho kinds[] = {LoaiKho::nongsan, LoaiKho::sanpham, LoaiKho::vpthuyen};
  return {kinds[std::clamp(l.loaidh, 0, 2)], l.id};
}

int32_t giaban(const Content& c, const Line& l) {
  ItemRef item = itemOf(l);
  // An index outside its catalogue is priced at 0 instead of reading past the end.
  if (l.id < 0 || static_cast<size_t>(l.id) >= catalogueSize(c, item.loai)) return 0;
  return itemInfo(c, item).giaban;
}

Order draw(const Content& c, int L, Random& rnd) {
  constexpr int kProducts = rules::kOrderProductLevel, kSea = rules::kOrderSeaLevel;
  Order o;
  // The random ranges leave out their upper end, so range(1, 3) gives 1 or 2.
  const int count = L < kProducts ? 1 : L < kSea ? rnd.range(1, 3) : rnd.range(1, 4);
  int32_t sum = 0;
  for (int j = 0; j < count; ++j) {
    Line l;
    l.loaidh = L < kProducts ? 0 : L < kSea ? rnd.range(0, 2) : rnd.range(0, 3);
    l.sl = L < kSea ? rnd.range(1, 3) : rnd.range(1, 4);
    // Drawn among the unlocked items only, so the draw always ends; crops stand in should a
    // category have none yet (the content check makes sure it has).
    std::vector<int> pool = unlocked(c, l.loaidh, L);
    if (pool.empty()) {
      l.loaidh = 0;
      pool = unlocked(c, 0, L);
    }
    // With no crop unlocked either, the order may end without lines, and canDeliver refuses such
    // an order.
    if (pool.empty()) break;
    l.id = pool[static_cast<size_t>(rnd.range(0, static_cast<int>(pool.size())))];
    sum += giaban(c, l) * l.sl;
    o.lines.push_back(l);
  }
  // Two units sold at 10 and one at 30 sum to 50, so the order pays 100.
  o.money = rules::kOrderMoneyFactor * sum;
  // At level 7 this is 9, 10 or 11.
  o.exp = rnd.range(L + 2, L + 5);
  // The lower bound of 1 keeps the range from being empty when there are no avatars; the index is
  // then 0.
  o.iconkhachhang = rnd.range(0, std::max<int>(1, static_cast<int>(c.island.avatar.size())));
  return o;
}

Order load(const SaveStore& s, const std::string& name) {
  Order o;
  // Bounds a damaged count: a saved 9 reads three lines, a negative one none.
  const int n = std::clamp(s.getInt(keys::sldh(name)), 0, kMaxLines);
  for (int j = 0; j < n; ++j)
    o.lines.push_back(
        {s.getInt(keys::loaidh(j, name)), s.getInt(keys::idvpLine(j, name)), s.getInt(keys::slvpLine(j, name))});
  o.money = s.getInt(keys::money(name));
  o.exp = s.getInt(keys::exp(name));
  o.iconkhachhang = s.getInt(keys::iconkhachhang(name));
  return o;
}

void save(SaveStore& s, const std::string& name, const Order& o) {
  // This count limits what load reads: when a shorter order replaces a longer one, the old extra
  // line keys stay in the store but are ignored.
  s.setInt(keys::sldh(name), static_cast<int32_t>(o.lines.size()));
  for (size_t j = 0; j < o.lines.size(); ++j) {
    const int k = static_cast<int>(j);
    s.setInt(keys::loaidh(k, name), o.lines[j].loaidh);
    s.setInt(keys::idvpLine(k, name), o.lines[j].id);
    s.setInt(keys::slvpLine(k, name), o.lines[j].sl);
  }
  s.setInt(keys::money(name), o.money);
  s.setInt(keys::exp(name), o.exp);
  s.setInt(keys::iconkhachhang(name), o.iconkhachhang);
}

std::vector<Stock::Line> stockLines(const std::vector<Line>& lines) {
  std::vector<Stock::Line> out;
  for (const Line& l : lines) out.push_back({itemOf(l), l.sl});
  return out;
}

Verdict canDeliver(Game& game, const std::string& name) {
  const Order o = load(game.store(), name);
  if (o.lines.empty() || !Stock(game).has(stockLines(o.lines))) return refuse(LoaiKey::khongduvp);
  return std::nullopt;
}

Verdict deliver(Game& game, const std::string& name) {
  if (auto refused = canDeliver(game, name)) return refused;
  // All lines go to takeOut in one call, and its refusal is passed on as a shortage of goods.
  if (!Stock(game).takeOut(stockLines(load(game.store(), name).lines))) return refuse(LoaiKey::khongduvp);
  return std::nullopt;
}

Verdict canCompleteWithGold(Game& game, const std::string& name) {
  // The saved line count marks that the house has an order. It is tested before the gold, so a
  // house without one gives no notice even to a player short of gold.
  if (!game.store().hasKey(keys::sldh(name))) return refuseSilently();
  if (game.store().getInt(keys::coin) < kGoldPrice) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

Verdict completeWithGold(Game& game, const std::string& name) {
  if (auto refused = canCompleteWithGold(game, name)) return refused;
  return paid(game.need<Manager>().accounts().spend(Currency::Coin, kGoldPrice));
}

}  // namespace farmisle::order_rules
