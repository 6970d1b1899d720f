/*
 * Brings the integers in a save back into the ranges that the content lists and the game rules
 * allow, and returns the changes made. Single global keys are fixed first from a table. The
 * remaining keys are then split into a family and the rest of the name, and the family decides the
 * range. All writes go through one Clamp, which changes the store at once and notes each change.
 * Some ranges are read from other saved values, so the order of the passes matters.
 */
#include "composition/saved_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/keys.h"
#include "factories/factory_rules.h"
#include "livestock/livestock_rules.h"
#include "trade/market_rules.h"
#include "trade/nha_cong_dong.h"
#include "trade/order_rules.h"
#include "trade/seaport_rules.h"

namespace farmisle {

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// The highest valid index for a list of this size: 12 entries give 11. An empty list gives 0, so a
// range starting at 0 stays valid. The size is capped before the cast, so a huge one cannot turn
// negative.
int32_t lastOf(size_t size) { return std::max<int32_t>(0, static_cast<int32_t>(std::min<size_t>(size, kMost)) - 1); }

// A key split into its family (the longest known prefix) and what follows it.
struct Parsed {
  std::string_view family;
  std::string_view rest;
};

// The longest match matters because one family can begin another: where slvp and slvpthuyen are
// both listed, slvpthuyen3 belongs to slvpthuyen with rest 3. A key that matches none comes back
// with an empty family. The rest is a view into key, so key must outlive the result.
Parsed parse(std::string_view key) {
  std::string_view best;
  for (std::string_view f : keys::allFamilies())
    if (f.size() > best.size() && key.starts_with(f)) best = f;
  return {best, key.substr(best.size())};
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// "12nhadan0": the index 12 and the name "nhadan0"; nothing when it is not that shape.
std::optional<std::pair<int, std::string_view>> indexThenName(std::string_view rest) {
  size_t n = 0;
  while (n < rest.size() && digit(rest[n])) ++n;
  // Digits alone have no name after them and are refused. The limit of six digits keeps the index
  // at 999999 or less, so the sum below cannot overflow.
  if (n == 0 || n > 6 || n == rest.size()) return std::nullopt;
  int k = 0;
  for (size_t i = 0; i < n; ++i) k = k * 10 + (rest[i] - '0');
  return std::make_pair(k, rest.substr(n));
}

bool allDigits(std::string_view rest) { return !rest.empty() && std::all_of(rest.begin(), rest.end(), digit); }

// Writes corrections straight into the store and remembers them for the caller. The store is held
// by reference and must outlive this object.
class Clamp {
 public:
  Clamp(SaveStore& s) : s_(s) {}

  // The int under key within [lo, hi]; another type (or NULL, or a float that is not a
  // number) is replaced by lo. A missing key stays missing.
  int32_t fix(const std::string& key, int32_t lo, int32_t hi) {
    // std::clamp needs lo <= hi, and some upper bounds come from content or other saved values, so
    // a lower hi is raised to lo.
    hi = std::max(lo, hi);
    std::optional<StoredValue> v = s_.value(key);
    if (!v) return lo;
    int32_t now = lo;
    if (const int32_t* i = std::get_if<int32_t>(&*v)) {
      now = std::clamp(*i, lo, hi);
      // An int already in range is neither written nor reported, so a save that needs no change
      // gives an empty list.
      if (now == *i) return now;
    } else if (const float* f = std::get_if<float>(&*v); f && std::isfinite(*f)) {
      // The clamp is done in double before the cast, since casting a float too large for int32_t
      // is undefined. 7.9 becomes 7, and the key is then rewritten as an int even when the number
      // was in range.
      now = static_cast<int32_t>(std::clamp<double>(std::trunc(*f), lo, hi));
    }
    s_.setInt(key, now);
    fixes_.push_back({key, now});
    return now;
  }
  // Sorted by key, so the report does not depend on the order of the passes. The list is moved
  // out, so call this last.
  std::vector<SavedFix> done() {
    std::sort(fixes_.begin(), fixes_.end(), [](const SavedFix& a, const SavedFix& b) { return a.key < b.key; });
    return std::move(fixes_);
  }

 private:
  SaveStore& s_;
  std::vector<SavedFix> fixes_;
};

}  // namespace

std::vector<SavedFix> clampSavedValues(SaveStore& s, const Content& c) {
  namespace fr = factory_rules;
  Clamp clamp(s);
  // Ids are indexes into these content lists, so each bound is the last index, not the size.
  const int32_t crops = lastOf(c.ns.data.size()), products = lastOf(c.spNhaMay.data.size()),
                tools = lastOf(c.oto.data.size()), seaGoods = lastOf(c.thuyen.data.size());
  auto lastIn = [&](int category) {  // an order line's category: 0 crop, 1 product, 2 sea good
    return category == 1 ? products : category == 2 ? seaGoods : crops;
  };

  // Global counts and sizes.
  const std::pair<std::string_view, std::pair<int32_t, int32_t>> globals[] = {
      {keys::level, {1, kMost}},
      {keys::kinhnghiem, {0, kMost}},
      {keys::kinhnghiemmax, {1, kMost}},  // experience to the next level: 0 would level up for ever
      {keys::sodan, {0, kMost}},
      {keys::sodanmax, {0, kMost}},
      {keys::move, {1, 2}},
      {keys::slduong, {0, kMost}},
      {keys::slkho, {0, kMost}},
      {keys::slkhomax, {0, kMost}},
      {keys::sltienmodat, {0, kMost}},
      {keys::slxengmodat, {0, kMost}},
      {keys::slbocaomodat, {0, kMost}},
      {keys::slxedaymodat, {0, kMost}},
      {keys::slgiohang,
       {market::kFreeSlots, std::max<int32_t>(market::kFreeSlots, static_cast<int32_t>(c.island.marketSlots.size()))}},
      {keys::giamogiohang, {0, kMost}},
      {keys::slthuyen,
       {1, std::max<int32_t>(1, std::min<int32_t>(seaport::kBoats, static_cast<int32_t>(c.island.boats.size())))}},
      {keys::vangcanmothuyen, {0, kMost}},
      {keys::sliconnhadan, {0, kMost}},
      {keys::sliconcongdong, {0, kMost}},
      {keys::sliconthuongmai, {0, kMost}},
      {keys::slicondacbiet, {0, kMost}},
      {keys::dangbayexp, {0, kMost}},
      {keys::dangbayusd, {0, kMost}},
      {keys::dangbaycoin, {0, kMost}},
  };
  for (const auto& [key, range] : globals) clamp.fix(std::string(key), range.first, range.second);

  // Families, in passes: a value bounded by another key of the same object comes after it.
  const std::vector<std::string> all = s.keys();
  // Pass 0 fixes values whose range needs no other key, pass 1 those bounded by a pass 0 value,
  // pass 2 those bounded by a pass 1 value. For one name, an oversized soosanxuat is first cut to
  // kMaxSlots, then dangsanxuat is cut to that, then sanxuatxong to the new dangsanxuat. In a
  // single pass, the key order could let a value be checked against a bound not yet fixed.
  for (int pass = 0; pass < 3; ++pass) {
    for (const std::string& key : all) {
      const auto [family, rest] = parse(key);
      // Keys of no known family, and a bare family name with nothing after it, are left as they
      // are.
      if (family.empty() || rest.empty()) continue;
      const std::string name(rest);
      if (pass == 0) {
        if (family == "soosanxuat") {
          clamp.fix(key, fr::kFirstSlots, fr::kMaxSlots);
        } else if (family == "slvatnuoi") {
          clamp.fix(key, 1, vatnuoi::kMaxAnimals);
        } else if (family == "sldh") {
          clamp.fix(key, 0, order_rules::kMaxLines);
        } else if (family == "loaidh") {
          if (indexThenName(rest)) clamp.fix(key, 0, 2);
        } else if (family == "idcay") {
          clamp.fix(key, 0, crops);
        } else if (family == "idnl") {
          clamp.fix(key, 0, products);
        } else if (family == "idpt") {
          clamp.fix(key, 0, tools);
        } else if (family == "slnl") {
          clamp.fix(key, 0, kMost);
        } else if (family == "slvpmonhacongdong") {
          clamp.fix(key, 0, NhaCongDong::kToiDa);
        } else if (family == "idmonhacongdong") {
          if (indexThenName(rest)) clamp.fix(key, 0, tools);
        } else if (family == "iconkhachhang") {
          clamp.fix(key, 0, lastOf(c.island.avatar.size()));
        } else if (family == "quay") {
          clamp.fix(key, 1, 2);
        } else if (family == "idvp") {
          // A rest that begins with a digit is an order line, whose range depends on its loaidh;
          // pass 1 handles it.
          if (!digit(rest[0])) clamp.fix(key, 0, seaGoods);  // a boat's cargo
        } else if (family == "slvp") {
          if (allDigits(rest) || indexThenName(rest)) clamp.fix(key, 0, kMost);  // stock, or an order line's
        } else if (family == "slnongsan" || family == "slvpoto" || family == "slvpthuyen" || family == "slvpgiohang" ||
                   family == "giagiohang" || family == "slquatang") {
          if (allDigits(rest)) clamp.fix(key, 0, kMost);
        } else if (family == "loaiquatang") {
          if (allDigits(rest)) clamp.fix(key, 0, 9);
        } else if (family == "idquatang") {
          if (allDigits(rest)) clamp.fix(key, 0, tools);
        } else if (family == "idvpdangsanxuat") {
          clamp.fix(key, 0, kMost);  // which recipe: the factory's own list bounds it when read
        } else {
          // The building count prefixes come from keys::countPrefix, so they are compared in a
          // loop rather than by literal names.
          for (BuildingCategory cat : kBuildingCategories)
            if (family == keys::countPrefix(cat) && allDigits(rest)) clamp.fix(key, 0, kMost);
        }
      } else if (pass == 1) {
        if (family == "dangsanxuat") {
          // Without a stored slot count the bound is kFirstSlots, the same least value that pass 0
          // allows for soosanxuat.
          clamp.fix(key, 0, s.hasKey(keys::soosanxuat(name)) ? s.getInt(keys::soosanxuat(name)) : fr::kFirstSlots);
        } else if (family == "idvp") {
          // idvp0nhadan1 looks up the loaidh of index 0 and name nhadan1. Pass 0 has brought a
          // stored loaidh into 0 to 2, so category 1 picks the last product, 2 the last sea good
          // and 0 the last crop.
          if (auto line = indexThenName(rest))
            clamp.fix(key, 0, lastIn(s.getInt(keys::loaidh(line->first, line->second))));
        } else if (family == "idvpgiohang" && allDigits(rest)) {
          const auto loai = market::loaiOf(s.getString(keys::loaihang(std::stoi(name))));
          const int32_t last = !loai                        ? crops
                               : *loai == LoaiKho::sanpham  ? products
                               : *loai == LoaiKho::vpoto    ? tools
                               : *loai == LoaiKho::vpthuyen ? seaGoods
                                                            : crops;
          // The slot's loaihang text chooses the list. A text that loaiOf does not know, or a kind
          // not named above, is bounded by the crops.
          clamp.fix(key, 0, last);
        }
      } else if (family == "sanxuatxong") {
        clamp.fix(key, 0, std::max(0, s.getInt(keys::dangsanxuat(name))));
      }
    }
  }
  return clamp.done();
}

}  // namespace farmisle
