// Saved keys and building names.
#include "core/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace farmisle {
namespace {

using C = BuildingCategory;

// Pins the exact spelling of the keys. A save is looked up by these strings, so a changed prefix
// or order would no longer find values stored under the old one. The place of the index differs by
// family: loaidh(2, "nhadan10") puts it before the name and gives loaidh2nhadan10, while
// idvpdangsanxuat("mill", 2) puts it last and gives idvpdangsanxuatmill2.
TEST(Keys, FamiliesJoinPrefixIndexAndNameWithoutSeparator) {
  // The shop prefixes can't be derived from the building prefixes: shopnhadan keeps the nha that
  // shopcongdong, shopthuongmai and shopdacbiet drop. The starred calls may return an empty
  // result, so the table uses them just with categories that have such a key. trangthai takes
  // either an index or a name, and timexay serves both as a builder and as a key by itself.
  const std::pair<std::string, std::string> cases[] = {
      {keys::slnongsan(3), "slnongsan3"},
      {keys::slvp(12), "slvp12"},
      {keys::slvpoto(10), "slvpoto10"},
      {keys::slvpthuyen(0), "slvpthuyen0"},
      {keys::slnha(C::NhaDan, 1), "slnhadan1"},
      {keys::slnha(C::NhaCongDong, 0), "slnhacongdong0"},
      {keys::slnha(C::NhaThuongMai, 4), "slnhathuongmai4"},
      {keys::slnha(C::NhaDacBiet, 0), "slnhadacbiet0"},
      {keys::slnha(C::TrangTri, 7), "sltrangtri7"},
      {*keys::shopRow(C::NhaDan, 2), "shopnhadan2"},
      {*keys::shopRow(C::NhaCongDong, 0), "shopcongdong0"},
      {*keys::shopRow(C::NhaThuongMai, 11), "shopthuongmai11"},
      {*keys::shopRow(C::NhaDacBiet, 5), "shopdacbiet5"},
      {*keys::slicon(C::NhaDan), "sliconnhadan"},
      {*keys::slicon(C::NhaDacBiet), "slicondacbiet"},
      {keys::x("nhadan12"), "xnhadan12"},
      {keys::y(keys::roadName(4)), "yduong4"},
      {keys::quay("nhadan00"), "quaynhadan00"},
      {keys::timexay("nhadan00"), "timexaynhadan00"},
      {keys::tongtimexay("nhadan00"), "tongtimexaynhadan00"},
      {keys::timethoat("nhadan00"), "timethoatnhadan00"},
      {keys::hoanthanhxay("nhamay"), "hoanthanhxaynhamay"},
      {keys::damorong("land3"), "damorongland3"},
      {keys::huy("duongA"), "huyduongA"},
      {keys::idcay("nhadacbiet00"), "idcaynhadacbiet00"},
      {keys::time("boat1"), "timeboat1"},
      {keys::timethuc("boat1"), "timethucboat1"},
      {keys::slvatnuoi("pen"), "slvatnuoipen"},
      {keys::trangthaivatnuoi(0, "pen"), "trangthaivatnuoi0pen"},
      {keys::timevatnuoi(2, "pen"), "timevatnuoi2pen"},
      {keys::timethucvatnuoi(2, "pen"), "timethucvatnuoi2pen"},
      {keys::soosanxuat("mill"), "soosanxuatmill"},
      {keys::dangsanxuat("mill"), "dangsanxuatmill"},
      {keys::sanxuatxong("mill"), "sanxuatxongmill"},
      {keys::idvpdangsanxuat("mill", 2), "idvpdangsanxuatmill2"},
      {keys::timevp("mill"), "timevpmill"},
      {keys::timethucvp("mill"), "timethucvpmill"},
      {keys::sldh("nhadan10"), "sldhnhadan10"},
      {keys::loaidh(2, "nhadan10"), "loaidh2nhadan10"},
      {keys::idvpLine(1, "nhadan10"), "idvp1nhadan10"},
      {keys::slvpLine(1, "nhadan10"), "slvp1nhadan10"},
      {keys::money("nhadan10"), "moneynhadan10"},
      {keys::exp("nhadan10"), "expnhadan10"},
      {keys::iconkhachhang("nhadan10"), "iconkhachhangnhadan10"},
      {keys::trangthaigiohang(3), "trangthaigiohang3"},
      {keys::loaihang(3), "loaihang3"},
      {keys::idvpgiohang(3), "idvpgiohang3"},
      {keys::slvpgiohang(3), "slvpgiohang3"},
      {keys::giagiohang(3), "giagiohang3"},
      {keys::trangthai(0), "trangthai0"},
      {keys::trangthai("garage"), "trangthaigarage"},
      {keys::idvpBoat("boat1"), "idvpboat1"},
      {keys::idnl("garage"), "idnlgarage"},
      {keys::slnl("garage"), "slnlgarage"},
      {keys::idpt("garage"), "idptgarage"},
      {keys::damokhoa("nhacongdong00"), "damokhoanhacongdong00"},
      {keys::slvpmonhacongdong("nhacongdong00"), "slvpmonhacongdongnhacongdong00"},
      {keys::idmonhacongdong(1, "nhacongdong00"), "idmonhacongdong1nhacongdong00"},
      {keys::loaiquatang(6), "loaiquatang6"},
      {keys::idquatang(0), "idquatang0"},
      {keys::slquatang(4), "slquatang4"},
      {keys::timexay, "timexay"},
      {keys::level, "level"},
      {keys::tutorial_start, "tutorial_start"},
      {keys::slicondacbiet, "slicondacbiet"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  // C::TrangTri has no shop row and no icon key, so both builders return an empty result, which a
  // caller must test before using the star. slnha does accept it, as sltrangtri7 above shows.
  EXPECT_FALSE(keys::shopRow(C::TrangTri, 0));
  EXPECT_FALSE(keys::slicon(C::TrangTri));
}

// A count below ten is one digit, so it can follow the id directly and the last digit is still the
// count: nhadan112 is id 11, count 2. Joined the same way, id 1 with count 12 would also read
// nhadan112, so from ten on an underscore goes between them and gives nhadan1_12. Road names hold
// a single number and need no separator.
TEST(Keys, BuildingNamesJoinCountsBelowTenAndSeparateLargerOnes) {
  const std::pair<std::string, std::string> cases[] = {
      {keys::buildingName(C::NhaDacBiet, 0, 2), "nhadacbiet02"},
      {keys::buildingName(C::NhaThuongMai, 12, 0), "nhathuongmai120"},
      {keys::buildingName(C::NhaDan, 1, 9), "nhadan19"},
      {keys::buildingName(C::NhaDan, 1, 10), "nhadan1_10"},
      {keys::buildingName(C::NhaDan, 1, 12), "nhadan1_12"},
      {keys::buildingName(C::NhaDan, 11, 2), "nhadan112"},
      {keys::buildingName(C::NhaCongDong, 3, 0), "nhacongdong30"},
      {keys::buildingName(C::TrangTri, 20, 30), "trangtri20_30"},
      {keys::roadName(0), "duong0"},
      {keys::roadName(105), "duong105"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(Keys, EveryBuildingAndRoadHasItsOwnName) {
  // Maps each name to a description of its first user, so that a clash can report both sides.
  std::map<std::string, std::string> owner;
  auto claim = [&](const std::string& name, const std::string& who) {
    // emplace leaves an existing entry alone, so on a duplicate it->second still describes the
    // first owner.
    auto [it, inserted] = owner.emplace(name, who);
    EXPECT_TRUE(inserted) << name << " is shared by " << it->second << " and " << who;
    // A name with a leading digit would run into an index before it: slvpLine(1, "2") would spell
    // slvp12, the same key as slvp(12). The cast is needed because isdigit is undefined for
    // negative char values.
    EXPECT_FALSE(isdigit(static_cast<unsigned char>(name[0]))) << name;
  };
  for (C category : kBuildingCategories) {
    for (int id = 0; id <= 20; ++id) {
      // Counts run to 30 to cross the change at ten, and ids to 20 so that one and two digit ids
      // meet both forms. That makes 21 * 31 = 651 names for one category.
      for (int count = 0; count <= 30; ++count) {
        claim(keys::buildingName(category, id, count), std::string(keys::namePrefix(category)) + " id " +
                                                           std::to_string(id) + " count " + std::to_string(count));
      }
    }
  }
  // Roads go into the same map, so a road that shares a name with a building fails too.
  for (int k = 0; k <= 300; ++k) claim(keys::roadName(k), "road " + std::to_string(k));
}

// The content check keeps the island's names apart from every family it knows of, so every
// key the builders make must start with a family the table lists.
TEST(Keys, EveryBuiltKeyStartsWithAListedFamily) {
  const std::string name = "Obj";
  // These builders take just a name and put it last, so cutting it off leaves the bare family. The
  // list is kept by hand: a new builder of this shape is covered once its call is added here.
  const std::string perName[] = {keys::x(name),
                                 keys::y(name),
                                 keys::quay(name),
                                 keys::timexay(name),
                                 keys::tongtimexay(name),
                                 keys::timethoat(name),
                                 keys::hoanthanhxay(name),
                                 keys::damorong(name),
                                 keys::huy(name),
                                 keys::idcay(name),
                                 keys::time(name),
                                 keys::timethuc(name),
                                 keys::slvatnuoi(name),
                                 keys::soosanxuat(name),
                                 keys::dangsanxuat(name),
                                 keys::sanxuatxong(name),
                                 keys::timevp(name),
                                 keys::timethucvp(name),
                                 keys::sldh(name),
                                 keys::money(name),
                                 keys::exp(name),
                                 keys::iconkhachhang(name),
                                 keys::trangthai(name),
                                 keys::idvpBoat(name),
                                 keys::idnl(name),
                                 keys::slnl(name),
                                 keys::idpt(name),
                                 keys::damokhoa(name),
                                 keys::slvpmonhacongdong(name)};
  const auto& families = keys::perNameFamilies();
  for (const std::string& k : perName) {
    // Must hold before the cut below, which takes off the last three characters whatever they are:
    // timevpObj becomes timevp.
    ASSERT_TRUE(k.ends_with(name)) << k;
    std::string prefix = k.substr(0, k.size() - name.size());
    // The whole prefix has to match an entry. With a mere starts-with test, a listed time would
    // hide a missing timexay.
    EXPECT_NE(std::find(families.begin(), families.end(), prefix), families.end()) << prefix << " is not listed";
  }
  // Keys with an index, a fixed key or another shape, where no name can simply be cut off the end.
  // They are compared with the full list of families instead.
  const std::string others[] = {keys::slnongsan(1),
                                keys::slvp(1),
                                keys::slvpoto(1),
                                keys::slvpthuyen(1),
                                keys::trangthaivatnuoi(1, name),
                                keys::timevatnuoi(1, name),
                                keys::timethucvatnuoi(1, name),
                                keys::idvpdangsanxuat(name, 1),
                                keys::loaidh(1, name),
                                keys::idvpLine(1, name),
                                keys::slvpLine(1, name),
                                keys::trangthaigiohang(1),
                                keys::loaihang(1),
                                keys::idvpgiohang(1),
                                keys::slvpgiohang(1),
                                keys::giagiohang(1),
                                keys::trangthai(1),
                                keys::idmonhacongdong(1, name),
                                keys::loaiquatang(1),
                                keys::idquatang(1),
                                keys::slquatang(1),
                                keys::giaodich("t1"),
                                keys::slnha(C::TrangTri, 1),
                                *keys::shopRow(C::NhaDan, 1),
                                *keys::slicon(C::NhaDan),
                                keys::x(keys::roadName(1)),
                                keys::saveformat,
                                keys::thoidiemluu,
                                keys::ngaynhanqua};
  const auto& all = keys::allFamilies();
  // One listed family at the start of the key is enough, whatever follows it: xduong1 passes
  // through x. This is looser than the exact match above, so slvpoto1 would also pass through a
  // listed slvp.
  for (const std::string& k : others)
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](std::string_view f) { return k.starts_with(f); }))
        << k << " starts with no listed family";
}

}  // namespace
}  // namespace farmisle
