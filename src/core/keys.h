// Every saved key and object name of the game, built in one place.
//
// A key is a fixed lower-case prefix followed, with no separator, by decimal indices and/or
// an object name. Object names never start with a digit, so families that share a prefix
// (`slvp` + i and `slvp` + k + name, `trangthai` + k and `trangthai` + name) never collide.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/building_category.h"

namespace farmisle::keys {

// ---- Global keys --------------------------------------------------------------------------

inline constexpr char level[] = "level";
inline constexpr char kinhnghiem[] = "kinhnghiem";
inline constexpr char kinhnghiemmax[] = "kinhnghiemmax";
inline constexpr char usd[] = "usd";
inline constexpr char coin[] = "coin";
inline constexpr char sodan[] = "sodan";
inline constexpr char sodanmax[] = "sodanmax";
inline constexpr char huongdan[] = "huongdan";
inline constexpr char tutorial_start[] = "tutorial_start";
inline constexpr char move[] = "move";
inline constexpr char sltienmodat[] = "sltienmodat";
inline constexpr char slxengmodat[] = "slxengmodat";
inline constexpr char slbocaomodat[] = "slbocaomodat";
inline constexpr char slxedaymodat[] = "slxedaymodat";
inline constexpr char slduong[] = "slduong";
inline constexpr char sloto[] = "sloto";
inline constexpr char slkho[] = "slkho";
inline constexpr char slkhomax[] = "slkhomax";
inline constexpr char chonodat[] = "chonodat";
inline constexpr char chonchuong[] = "chonchuong";
inline constexpr char chonnhamay[] = "chonnhamay";
inline constexpr char slgiohang[] = "slgiohang";
inline constexpr char giamogiohang[] = "giamogiohang";
inline constexpr char slthuyen[] = "slthuyen";
inline constexpr char vangcanmothuyen[] = "vangcanmothuyen";
inline constexpr char sliconnhadan[] = "sliconnhadan";
inline constexpr char sliconcongdong[] = "sliconcongdong";
inline constexpr char sliconthuongmai[] = "sliconthuongmai";
inline constexpr char slicondacbiet[] = "slicondacbiet";
inline constexpr char ngaythuhai[] = "ngaythuhai";
inline constexpr char homnay[] = "homnay";
// The date of the last daily-gift claim (year x 1000 + day of the year), beside `homnay`.
inline constexpr char ngaynhanqua[] = "ngaynhanqua";
inline constexpr char xem[] = "xem";
inline constexpr char music[] = "music";
inline constexpr char sound[] = "sound";
// When the save was last written: local wall-clock seconds (`absoluteSeconds`) as decimal text.
inline constexpr char thoidiemluu[] = "thoidiemluu";
// The factory dialog's drag hint was followed once.
inline constexpr char goiykeonhamay[] = "goiykeonhamay";
// The format of the save's keys (core/save_format).
inline constexpr char saveformat[] = "saveformat";
// Experience, money and gold claimed whose fly-ins have not landed yet: paid at the next start
// when the game ended with them in the air.
inline constexpr char dangbayexp[] = "dangbayexp";
inline constexpr char dangbayusd[] = "dangbayusd";
inline constexpr char dangbaycoin[] = "dangbaycoin";

// "timexay" is both a global key (construction seconds of the next new building) and the
// prefix of a per-building family, so one object serves as both: `keys::timexay` is the
// global key and `keys::timexay(name)` the building's.
struct TimexayKey {
  operator std::string() const { return "timexay"; }
  std::string operator()(std::string_view name) const;
};
inline constexpr TimexayKey timexay{};

// ---- Object names -------------------------------------------------------------------------

// "nhadan", "nhacongdong", "nhathuongmai", "nhadacbiet", "trangtri".
std::string_view namePrefix(BuildingCategory category);
// "slnhadan", "slnhacongdong", "slnhathuongmai", "slnhadacbiet", "sltrangtri".
std::string_view countPrefix(BuildingCategory category);

// Name of the building of catalogue id `id` placed as number `count` of that id: prefix + id +
// count ("nhadacbiet02"). From count 10 on the count is joined with an underscore
// ("nhadan1_12"), so id 1 count 12 and id 11 count 2 ("nhadan112") stay two buildings.
std::string buildingName(BuildingCategory category, int id, int count);
// Road tile k drawn by the player: "duong" + k.
std::string roadName(int k);

// ---- Stock, by catalogue index ------------------------------------------------------------

std::string slnongsan(int i);
std::string slvp(int i);
std::string slvpoto(int i);
std::string slvpthuyen(int i);

// ---- Buildings and the shop ---------------------------------------------------------------

// Buildings of catalogue id placed so far: `slnhadan` + id and so on.
std::string slnha(BuildingCategory category, int id);
// Shop row stt bought: `shopnhadan`/`shopcongdong`/`shopthuongmai`/`shopdacbiet` + stt;
// decorations have none.
std::optional<std::string> shopRow(BuildingCategory category, int stt);
// The category's shop badge counter (`sliconnhadan`, ...); decorations have none.
std::optional<std::string> slicon(BuildingCategory category);

// ---- Per object, by name ------------------------------------------------------------------

std::string x(std::string_view name);
std::string y(std::string_view name);
std::string quay(std::string_view name);
std::string tongtimexay(std::string_view name);
std::string timethoat(std::string_view name);
std::string hoanthanhxay(std::string_view name);
std::string damorong(std::string_view name);
std::string huy(std::string_view name);
std::string idcay(std::string_view name);
std::string time(std::string_view name);
std::string timethuc(std::string_view name);

// Pens and their animals.
std::string slvatnuoi(std::string_view name);
std::string trangthaivatnuoi(int k, std::string_view name);
std::string timevatnuoi(int k, std::string_view name);
std::string timethucvatnuoi(int k, std::string_view name);

// Factories.
std::string soosanxuat(std::string_view name);
std::string dangsanxuat(std::string_view name);
std::string sanxuatxong(std::string_view name);
std::string idvpdangsanxuat(std::string_view name, int k);
std::string timevp(std::string_view name);
std::string timethucvp(std::string_view name);

// Residents' orders: line k of the order of house name.
std::string sldh(std::string_view name);
std::string loaidh(int k, std::string_view name);
std::string idvpLine(int k, std::string_view name);  // `idvp` + k + name
std::string slvpLine(int k, std::string_view name);  // `slvp` + k + name
std::string money(std::string_view name);
std::string exp(std::string_view name);
std::string iconkhachhang(std::string_view name);

// Market stand slot k.
std::string trangthaigiohang(int k);
std::string loaihang(int k);
std::string idvpgiohang(int k);
std::string slvpgiohang(int k);
std::string giagiohang(int k);

// Seaport slot k (int) and the garage (name); the sea good carried by a boat.
std::string trangthai(int k);
std::string trangthai(std::string_view name);
std::string idvpBoat(std::string_view name);  // `idvp` + name

// The garage's request.
std::string idnl(std::string_view name);
std::string slnl(std::string_view name);
std::string idpt(std::string_view name);

// Community buildings.
std::string damokhoa(std::string_view name);
std::string slvpmonhacongdong(std::string_view name);
std::string idmonhacongdong(int k, std::string_view name);

// Daily gift of weekday d (0 Monday ... 6 Sunday).
std::string loaiquatang(int d);
std::string idquatang(int d);
std::string slquatang(int d);

// A store purchase already credited, by its transaction id (so a purchase delivered again is
// never credited twice).
std::string giaodich(std::string_view transactionId);

// ---- The families -------------------------------------------------------------------------

// The prefix of every family a scene object's name follows directly (`x` + name, `timexay` +
// name, ...); the content check keeps the island's names from reading as another family.
// A new per-object family adds its prefix here.
const std::vector<std::string_view>& perNameFamilies();
// Every prefix a saved key starts with: the per-object families, the indexed ones and the
// global keys.
const std::vector<std::string_view>& allFamilies();

}  // namespace farmisle::keys
