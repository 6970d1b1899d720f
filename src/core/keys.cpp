// Key and object-name builders: prefix, then decimal indices and names, no separator.
#include "core/keys.h"

namespace farmisle::keys {

namespace {

// The other overloads all end here, so this one fixes the shape of a key: the two parts back to
// back, nothing between them and nothing checked. An empty name gives back the bare prefix. The
// exact length is reserved first, so appending both parts needs no second allocation.
std::string join(std::string_view prefix, std::string_view name) {
  std::string key;
  key.reserve(prefix.size() + name.size());
  key.append(prefix).append(name);
  return key;
}

// The number becomes decimal text and goes to the overload above: "slvp" and 12 give "slvp12".
// There is no padding or range check, so -1 would give "slvp-1". The temporary text lives until
// the call has copied it.
std::string join(std::string_view prefix, int i) { return join(prefix, std::to_string(i)); }

// Index before name: "loaidh", 2 and "nhadan11" give "loaidh2nhadan11". The digits up to the first
// letter are the index, so an index of several digits still reads one way, as long as the name
// does not start with a digit.
std::string join(std::string_view prefix, int k, std::string_view name) { return join(join(prefix, k), name); }

// Name before index, the reverse of the overload above; the argument types pick between them.
// Swapping the arguments still compiles but builds a different key, so values saved under the old
// one would not be found.
std::string join(std::string_view prefix, std::string_view name, int k) {
  return join(join(prefix, name), std::to_string(k));
}

}  // namespace

// An empty name would give plain "timexay", the global key, so a building's name must not be empty
// here.
std::string TimexayKey::operator()(std::string_view name) const { return join("timexay", name); }

// ---- Object names -------------------------------------------------------------------------

std::string_view namePrefix(BuildingCategory category) {
  // Every category has its own case and there is no default, so a compiler that warns about
  // unhandled enum values points here when a category is added.
  switch (category) {
    case BuildingCategory::NhaDan:
      return "nhadan";
    case BuildingCategory::NhaCongDong:
      return "nhacongdong";
    case BuildingCategory::NhaThuongMai:
      return "nhathuongmai";
    case BuildingCategory::NhaDacBiet:
      return "nhadacbiet";
    case BuildingCategory::TrangTri:
      return "trangtri";
    case BuildingCategory::nhathuong:
      break;
  }
  // `nhathuong` ends here with an empty prefix. A name built from it would start with its id's
  // digit, which breaks the rule that keeps key families apart.
  return {};
}

// Both slnha and allFamilies take the prefix from here, so a change reaches the counters and the
// family list together. It also changes the key under which existing saves hold their counts.
std::string_view countPrefix(BuildingCategory category) {
  switch (category) {
    case BuildingCategory::NhaDan:
      return "slnhadan";
    case BuildingCategory::NhaCongDong:
      return "slnhacongdong";
    case BuildingCategory::NhaThuongMai:
      return "slnhathuongmai";
    case BuildingCategory::NhaDacBiet:
      return "slnhadacbiet";
    case BuildingCategory::TrangTri:
      return "sltrangtri";
    case BuildingCategory::nhathuong:
      break;
  }
  return {};
}

// The name becomes part of the building's saved keys, so the same category, id and count must keep
// giving the same name; a changed format would leave earlier saves under names that are no longer
// asked for.
std::string buildingName(BuildingCategory category, int id, int count) {
  std::string name = join(namePrefix(category), id);
  // Below 10 the count is one digit, so the last digit is the count and the rest is the id:
  // "nhadan112" is id 11, count 2. Id 1 goes from "nhadan19" at count 9 to "nhadan1_10" at count
  // 10.
  if (count >= 10) name += '_';
  return name + std::to_string(count);
}

// The result is an object name, not a key: x(roadName(3)) gives "xduong3", which is why
// allFamilies lists "xduong" and "yduong".
std::string roadName(int k) { return join("duong", k); }

// ---- Stock --------------------------------------------------------------------------------

std::string slnongsan(int i) { return join("slnongsan", i); }
// In this family a digit follows "slvp" directly, while the longer prefixes such as "slvpoto" and
// "slvpgiohang" go on with a letter, so the keys stay apart.
std::string slvp(int i) { return join("slvp", i); }
std::string slvpoto(int i) { return join("slvpoto", i); }
std::string slvpthuyen(int i) { return join("slvpthuyen", i); }

// ---- Buildings and the shop ---------------------------------------------------------------

std::string slnha(BuildingCategory category, int id) { return join(countPrefix(category), id); }

// These prefixes can't be derived from namePrefix: only the first keeps its "nha" ("shopnhadan"
// but "shopcongdong"). They are spelled out again in allFamilies, so change both places together.
std::optional<std::string> shopRow(BuildingCategory category, int stt) {
  switch (category) {
    case BuildingCategory::NhaDan:
      return join("shopnhadan", stt);
    case BuildingCategory::NhaCongDong:
      return join("shopcongdong", stt);
    case BuildingCategory::NhaThuongMai:
      return join("shopthuongmai", stt);
    case BuildingCategory::NhaDacBiet:
      return join("shopdacbiet", stt);
    case BuildingCategory::TrangTri:
    case BuildingCategory::nhathuong:
      break;
  }
  // Decorations and `nhathuong` have no row key. An empty optional, unlike an empty string, can't
  // be mistaken for a key, and the caller must test for it.
  return std::nullopt;
}

// One counter for a whole category, so the key is a global constant with no index added.
std::optional<std::string> slicon(BuildingCategory category) {
  switch (category) {
    case BuildingCategory::NhaDan:
      return sliconnhadan;
    case BuildingCategory::NhaCongDong:
      return sliconcongdong;
    case BuildingCategory::NhaThuongMai:
      return sliconthuongmai;
    case BuildingCategory::NhaDacBiet:
      return slicondacbiet;
    case BuildingCategory::TrangTri:
    case BuildingCategory::nhathuong:
      break;
  }
  return std::nullopt;
}

// ---- Per object ---------------------------------------------------------------------------

std::string x(std::string_view name) { return join("x", name); }
// The per-object builders add the name unchecked, so a badly chosen name can land on another key:
// x("em") would be "xem", a global key, and time("vp1") would be the same as timevp("1").
std::string y(std::string_view name) { return join("y", name); }
std::string quay(std::string_view name) { return join("quay", name); }
std::string tongtimexay(std::string_view name) { return join("tongtimexay", name); }
std::string timethoat(std::string_view name) { return join("timethoat", name); }
std::string hoanthanhxay(std::string_view name) { return join("hoanthanhxay", name); }
std::string damorong(std::string_view name) { return join("damorong", name); }
std::string huy(std::string_view name) { return join("huy", name); }
std::string idcay(std::string_view name) { return join("idcay", name); }
std::string time(std::string_view name) { return join("time", name); }
std::string timethuc(std::string_view name) { return join("timethuc", name); }

std::string slvatnuoi(std::string_view name) { return join("slvatnuoi", name); }
// The animal's index k stands before the pen's name, so the digits that end many names can't run
// into it.
std::string trangthaivatnuoi(int k, std::string_view name) { return join("trangthaivatnuoi", k, name); }
std::string timevatnuoi(int k, std::string_view name) { return join("timevatnuoi", k, name); }
std::string timethucvatnuoi(int k, std::string_view name) { return join("timethucvatnuoi", k, name); }

std::string soosanxuat(std::string_view name) { return join("soosanxuat", name); }
std::string dangsanxuat(std::string_view name) { return join("dangsanxuat", name); }
std::string sanxuatxong(std::string_view name) { return join("sanxuatxong", name); }
// Here the index follows the name: "nhadacbiet02" and 1 end in "nhadacbiet021". While k is a
// single digit, the last character is the index and all before it is the name.
std::string idvpdangsanxuat(std::string_view name, int k) { return join("idvpdangsanxuat", name, k); }
std::string timevp(std::string_view name) { return join("timevp", name); }
std::string timethucvp(std::string_view name) { return join("timethucvp", name); }

std::string sldh(std::string_view name) { return join("sldh", name); }
std::string loaidh(int k, std::string_view name) { return join("loaidh", k, name); }
// Shares "idvp" with idvpBoat; the digit of k after the prefix tells a line's key from a boat's,
// whose name starts with a letter.
std::string idvpLine(int k, std::string_view name) { return join("idvp", k, name); }
std::string slvpLine(int k, std::string_view name) { return join("slvp", k, name); }
std::string money(std::string_view name) { return join("money", name); }
std::string exp(std::string_view name) { return join("exp", name); }
std::string iconkhachhang(std::string_view name) { return join("iconkhachhang", name); }

// The five builders of this group take the same k, and together their keys describe one slot: slot
// 2 is "trangthaigiohang2", "loaihang2", "idvpgiohang2" and so on.
std::string trangthaigiohang(int k) { return join("trangthaigiohang", k); }
std::string loaihang(int k) { return join("loaihang", k); }
std::string idvpgiohang(int k) { return join("idvpgiohang", k); }
std::string slvpgiohang(int k) { return join("slvpgiohang", k); }
std::string giagiohang(int k) { return join("giagiohang", k); }

std::string trangthai(int k) { return join("trangthai", k); }
// The argument's type picks the overload, but the text decides the key: the name "4" would give
// the same key as slot 4.
std::string trangthai(std::string_view name) { return join("trangthai", name); }
std::string idvpBoat(std::string_view name) { return join("idvp", name); }

std::string idnl(std::string_view name) { return join("idnl", name); }
std::string slnl(std::string_view name) { return join("slnl", name); }
std::string idpt(std::string_view name) { return join("idpt", name); }

std::string damokhoa(std::string_view name) { return join("damokhoa", name); }
std::string slvpmonhacongdong(std::string_view name) { return join("slvpmonhacongdong", name); }
std::string idmonhacongdong(int k, std::string_view name) { return join("idmonhacongdong", k, name); }

std::string loaiquatang(int d) { return join("loaiquatang", d); }
std::string idquatang(int d) { return join("idquatang", d); }
std::string slquatang(int d) { return join("slquatang", d); }
// The id goes in unchanged, so the same transaction gives the same key each time; recognising a
// repeated delivery rests on that.
std::string giaodich(std::string_view transactionId) { return "giaodich" + std::string(transactionId); }

// ---- The families -------------------------------------------------------------------------

const std::vector<std::string_view>& perNameFamilies() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The views point at string literals, which outlive the list.
  static const std::vector<std::string_view> p = {"x",
                                                  "y",
                                                  "quay",
                                                  "timexay",
                                                  "tongtimexay",
                                                  "timethoat",
                                                  "hoanthanhxay",
                                                  "damorong",
                                                  "huy",
                                                  "idcay",
                                                  "time",
                                                  "timethuc",
                                                  "slvatnuoi",
                                                  "soosanxuat",
                                                  "dangsanxuat",
                                                  "sanxuatxong",
                                                  "timevp",
                                                  "timethucvp",
                                                  "sldh",
                                                  "money",
                                                  "exp",
                                                  "iconkhachhang",
                                                  "idvp",
                                                  "trangthai",
                                                  "idnl",
                                                  "slnl",
                                                  "idpt",
                                                  "damokhoa",
                                                  "slvpmonhacongdong"};
  return p;
}

const std::vector<std::string_view>& allFamilies() {
  // The lambda runs once, on the first call, and lets the list be filled in steps while the
  // finished vector stays const.
  static const std::vector<std::string_view> p = [] {
    // Starts from a copy, so perNameFamilies itself does not grow. The global key "timexay" comes
    // in with this copy, which is why it is missing from the global keys below.
    std::vector<std::string_view> all = perNameFamilies();
    // By index (and name).
    for (std::string_view k : {"slnongsan",        "slvp",
                               "slvpoto",          "slvpthuyen",
                               "xduong",           "yduong",
                               "trangthaivatnuoi", "timevatnuoi",
                               "timethucvatnuoi",  "idvpdangsanxuat",
                               "loaidh",           "trangthaigiohang",
                               "loaihang",         "idvpgiohang",
                               "slvpgiohang",      "giagiohang",
                               "idmonhacongdong",  "loaiquatang",
                               "idquatang",        "slquatang",
                               "giaodich"})
      all.push_back(k);
    // shopRow returns whole keys with the row number, so the bare prefixes are repeated here by
    // hand.
    for (std::string_view k : {"shopnhadan", "shopcongdong", "shopthuongmai", "shopdacbiet"}) all.push_back(k);
    for (BuildingCategory c : kBuildingCategories) all.push_back(countPrefix(c));
    // Global.
    for (std::string_view k : {level,
                               kinhnghiem,
                               kinhnghiemmax,
                               usd,
                               coin,
                               sodan,
                               sodanmax,
                               huongdan,
                               tutorial_start,
                               move,
                               sltienmodat,
                               slxengmodat,
                               slbocaomodat,
                               slxedaymodat,
                               slduong,
                               sloto,
                               slkho,
                               slkhomax,
                               chonodat,
                               chonchuong,
                               chonnhamay,
                               slgiohang,
                               giamogiohang,
                               slthuyen,
                               vangcanmothuyen,
                               sliconnhadan,
                               sliconcongdong,
                               sliconthuongmai,
                               slicondacbiet,
                               ngaythuhai,
                               homnay,
                               ngaynhanqua,
                               xem,
                               music,
                               sound,
                               thoidiemluu,
                               goiykeonhamay,
                               saveformat,
                               dangbayexp,
                               dangbayusd,
                               dangbaycoin})
      all.push_back(k);
    return all;
  }();
  return p;
}

}  // namespace farmisle::keys
