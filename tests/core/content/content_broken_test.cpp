// Broken copies of the shipped content: each case changes one thing in a copy written to a
// temporary folder, and the check must stop with exit code 2 and one line naming the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/content/content.h"

using namespace farmisle;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs checkContent on damaged copies of the game's content. These files are parsed once into a
// Files value; each case receives its own copy, changes it through the accessors, and the fixture
// writes the result to a fresh folder for the check to read. The cases share no mutable content,
// so they can run in any order or alone. A separate baseline test runs the same check on an
// unchanged copy.
const char* const kFiles[] = {"catalogues/crops.json",
                              "catalogues/products.json",
                              "catalogues/factories.json",
                              "catalogues/tools.json",
                              "catalogues/seagoods.json",
                              "catalogues/animals.json",
                              "catalogues/houses.json",
                              "catalogues/community.json",
                              "catalogues/commercial.json",
                              "catalogues/special.json",
                              "catalogues/decorations.json",
                              "shop_rows.json",
                              "island.json"};

// The shipped files as JSON, plus raw text for files that should not even parse.
struct Files {
  // Keyed by the path relative to the content folder, exactly as listed in kFiles, because the
  // same string is later used to write the file.
  std::map<std::string, json> doc;
  // An entry here replaces the parsed document of the same name when the folder is written. The
  // name must also be in doc, since writing walks doc and only looks here for a substitute.
  std::map<std::string, std::string> raw;
  // Uses at, so a mistyped file name throws instead of quietly adding an empty document that the
  // check might never look at.
  json& operator[](const std::string& name) { return doc.at(name); }
  // Like the accessors below, returns a reference into this copy, so assigning through it is what
  // damages the file. The catalogues keep their records under "data"; the shop rows and the island
  // are handed out as whole documents.
  json& crops() { return doc.at("catalogues/crops.json")["data"]; }
  json& products() { return doc.at("catalogues/products.json")["data"]; }
  json& factories() { return doc.at("catalogues/factories.json")["data"]; }
  json& tools() { return doc.at("catalogues/tools.json")["data"]; }
  json& sea() { return doc.at("catalogues/seagoods.json")["data"]; }
  json& animals() { return doc.at("catalogues/animals.json")["data"]; }
  json& houses() { return doc.at("catalogues/houses.json")["data"]; }
  json& community() { return doc.at("catalogues/community.json")["data"]; }
  json& commercial() { return doc.at("catalogues/commercial.json")["data"]; }
  json& special() { return doc.at("catalogues/special.json")["data"]; }
  json& shop() { return doc.at("shop_rows.json"); }
  json& island() { return doc.at("island.json"); }
  // Finds an island object by its current name and returns the first match. A mutation that
  // renames an object has to fetch it before the change, as NoTruck does. An unknown name throws,
  // so a case cannot pass by editing nothing.
  json& object(const std::string& name) {
    for (auto& o : island()["objects"])
      if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
  }
};

// Returns by value on purpose: the static original is parsed on the first call and stays as
// shipped, while the caller may change its copy freely.
Files shippedFiles() {
  static const Files shipped = [] {
    Files f;
    for (const char* name : kFiles) {
      std::ifstream in(fs::path(FARMISLE_CONTENT_DIR) / name);
      // A missing or malformed shipped file makes parse throw, so the tests fail here rather than
      // go on with an empty document.
      f.doc[name] = json::parse(in);
    }
    return f;
  }();
  return shipped;
}

// Removes from the end, so the records that stay keep their indices and references to them remain
// valid. A list already at or below n is left as it is.
void truncate(json& list, size_t n) {
  while (list.size() > n) list.erase(list.size() - 1);
}

// One row of the table: the change to make and the text the check must then print. The change
// should break one rule only, because the test accepts a single line of errors and looks for this
// text in it.
struct BrokenCase {
  const char* label;
  std::function<void(Files&)> mutate;
  const char* expected;  // part of the error line
};

// Test runners list a case by its label rather than its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

// Covers every free cell of the start area with road tiles but one 2x2 spot: the tour's field
// plot still fits there, its house no longer does.
void fillStartArea(Files& f) {
  // Reads the layout from the shipped folder, not from f, so it relies on f's island still being
  // unchanged when this runs.
  const Content c = loadContent(FARMISLE_CONTENT_DIR);
  const IslandLayout& is = c.island;
  // One flag per cell in a flat array, column after column: on the 64 x 64 map, cell 25,11 is at
  // 25 * 64 + 11 = 1611. The cast to size_t makes the product be computed in that type.
  std::vector<bool> taken(static_cast<size_t>(is.sizeX) * is.sizeZ, false);
  // Marks the cells from the corner up to but not including corner plus size. It does no bounds
  // check, so every footprint passed in has to lie on the map.
  auto mark = [&](Cell cell, int sx, int sz) {
    for (int x = cell.nx; x < cell.nx + sx; ++x)
      for (int z = cell.nz; z < cell.nz + sz; ++z) taken[static_cast<size_t>(x) * is.sizeZ + z] = true;
  };
  // Land parcels count as taken along with zones, objects and roads, so what remains free is the
  // open land of the start area. A new road on a taken cell would be reported as an overlap
  // instead of the fault this case is after.
  for (const auto& z : is.prohibitedZones) mark(z.cell, z.sizeX, z.sizeZ);
  for (const auto& p : is.landParcels) mark(p.cell, p.sizeX, p.sizeZ);
  for (const auto& o : is.objects) mark(o.cell, o.sizeX, o.sizeZ);
  for (const auto& r : is.roads) mark(r.cell, 1, 1);
  auto isFree = [&](int x, int z) { return !taken[static_cast<size_t>(x) * is.sizeZ + z]; };
  // Stays -1 until a spot is found, and both loops below test it, so the search ends at the first
  // free 2x2 square in x, then z order. Their x + 1 and z + 1 limits keep the look at the
  // neighbouring cells on the map.
  int keepX = -1, keepZ = -1;
  for (int x = 0; x + 1 < is.sizeX && keepX < 0; ++x)
    for (int z = 0; z + 1 < is.sizeZ && keepX < 0; ++z)
      if (isFree(x, z) && isFree(x + 1, z) && isFree(x, z + 1) && isFree(x + 1, z + 1)) keepX = x, keepZ = z;
  // Numbers the added roads so that each gets a name of its own; a repeated scene name is an error
  // in itself.
  int k = 0;
  for (int x = 0; x < is.sizeX; ++x)
    for (int z = 0; z < is.sizeZ; ++z)
      if (isFree(x, z) && !(x >= keepX && x <= keepX + 1 && z >= keepZ && z <= keepZ + 1))
        f.island()["roads"].push_back({{"name", "loidithem" + std::to_string(k++)}, {"cell", {x, z}}});
}

// Shortens the parcel list and also repairs the neighbour lists of those that stay. Without the
// second half a remaining parcel could name one that is gone, which is the ParcelNeighbourUnknown
// fault and not the missing count.
void dropParcels(Files& f, size_t keep) {
  json& parcels = f.island()["landParcels"];
  std::set<std::string> gone;
  while (parcels.size() > keep) {
    // The name has to be noted before the erase, which destroys the record holding it.
    gone.insert(parcels.back()["name"].get<std::string>());
    parcels.erase(parcels.size() - 1);
  }
  for (auto& p : parcels) {
    // Builds a new list rather than erasing from the one being walked, which would invalidate the
    // loop's iterators.
    json kept = json::array();
    for (auto& n : p["tiepGiap"])
      if (!gone.count(n.get<std::string>())) kept.push_back(n);
    p["tiepGiap"] = kept;
  }
}

const std::vector<BrokenCase>& cases() {
  // Built on the first call and kept until the program ends, so the reference returned stays valid
  // for the test registration below.
  static const std::vector<BrokenCase> all = {
      // Files and record shapes.
      {"NotJson", [](Files& f) { f.raw["catalogues/crops.json"] = "{\"data\": [ {\"ten\": ]}"; },
       "catalogues/crops.json: not valid JSON"},
      {"NoData", [](Files& f) { f["catalogues/animals.json"].erase("data"); },
       "catalogues/animals.json: field data: missing"},
      {"MissingField", [](Files& f) { f.crops()[2].erase("time"); },
       "catalogues/crops.json: record 2 (Carrot): field time: missing"},
      {"WrongType", [](Files& f) { f.tools()[3]["giamua"] = "cheap"; },
       "catalogues/tools.json: record 3 (Window): field giamua: must be a whole number"},
      {"NegativePrice", [](Files& f) { f.houses()[1]["giamua"] = -5; },
       "catalogues/houses.json: record 1 (Wooden house): field giamua: must be at least 0"},
      {"UnknownField", [](Files& f) { f.crops()[0]["giabna"] = 5; }, "record 0 (Wheat): field giabna: unknown field"},
      {"BadPicture", [](Files& f) { f.sea()[1]["iconOpen"] = "shrimp.png"; },
       "catalogues/seagoods.json: record 1 (Shrimp): field iconOpen: \"shrimp.png\" is not a picture id"},
      {"UnknownShape", [](Files& f) { f.special()[0]["nha"]["pictures"][0] = "shape:lawn"; },
       "catalogues/special.json: record 0 (Field plot): nha: field pictures: \"shape:lawn\""},
      {"BadIngredientKind", [](Files& f) { f.factories()[1]["vp"][0]["nl"][0]["loai"] = 7; },
       "record 1 (Bakery): vp[0] (Bread): nl[0]: field loai"},
      {"ProductIdOutOfOrder", [](Files& f) { f.products()[4]["id"] = 40; },
       "catalogues/products.json: record 4 (Duck feed): field id: must equal the record's index 4"},
      // Catalogue sizes and roles.
      {"TooFewCrops", [](Files& f) { truncate(f.crops(), 11); },
       "catalogues/crops.json: the game needs at least 12 crops, found 11"},
      {"OneFirstLevelCrop", [](Files& f) { f.crops()[1]["capmo"] = 2; }, "at least two crops must have capmo 1"},
      {"CropTooSlow", [](Files& f) { f.crops()[13]["time"] = 20000; },
       "record 13 (Grape): field time: growth takes 30 s to 4 h"},
      {"BrickMoved", [](Files& f) { std::swap(f.tools()[5], f.tools()[8]); },
       "catalogues/tools.json: record 5 (Broom): field name: tool 5 must be the brick"},
      {"NoShovel", [](Files& f) { truncate(f.tools(), 10); }, "tool 10 (the shovel) is missing: only 10 tools"},
      {"TooFewToolsForGifts", [](Files& f) { f.tools().erase(14); },
       "the daily gift needs at least 15 tools, found 14"},
      {"TooManyTools",
       [](Files& f) {
         // Ten more tools on top of the shipped fifteen make the 25 in the message. Each copy gets
         // a new ten and name, since two items with the same name would be reported as a
         // duplicate.
         for (int i = 0; i < 10; ++i) {
           json t = f.tools()[1];
           t["ten"] = "Dây " + std::to_string(i);
           t["name"] = "Rope " + std::to_string(i);
           f.tools().push_back(t);
         }
       },
       "25 tools fill the new game's warehouse"},
      {"DuplicateItemName", [](Files& f) { f.products()[12]["ten"] = "Lúa mì"; },
       "catalogues/products.json: record 12 (Bread): field ten: \"Lúa mì\" is already the name of "
       "catalogues/crops.json record 0 (Wheat)"},
      // Indices.
      {"RecipeCropMissing", [](Files& f) { f.factories()[2]["vp"][0]["nl"][0]["id"] = 99; },
       "catalogues/factories.json: record 2 (Sugar mill): vp[0] (Sugar): nl[0]: field id: crop 99 does not exist (14)"},
      {"RecipeProductMissing", [](Files& f) { f.factories()[3]["vp"][1]["idvatpham"] = 999; },
       "record 3 (Dairy): vp[1] (Cheese): field idvatpham: product 999 does not exist"},
      {"FeedMissing", [](Files& f) { f.animals()[1]["idthucan"] = 300; },
       "catalogues/animals.json: record 1 (Pig): field idthucan: product 300 does not exist"},
      {"PenAnimalMissing", [](Files& f) { f.commercial()[3]["nha"]["idChuong"] = 9; },
       "catalogues/commercial.json: record 3 (Sheep pen): nha: field idChuong"},
      {"FactoryKindMissing", [](Files& f) { f.commercial()[9]["nha"].erase("idNhaMay"); },
       "record 9 (Textile mill): nha: field idNhaMay: commercial ids from 6 are factories"},
      {"CommunityToolMissing", [](Files& f) { f.community()[2]["nha"]["mangId"][1] = 40; },
       "catalogues/community.json: record 2 (Post office): nha: field mangId: tool 40 does not exist"},
      {"CommunityTwoTools",
       [](Files& f) {
         // Three entries but only two different tools: the list is long enough, and the repeated 1
         // is what breaks the rule.
         f.community()[0]["nha"]["mangId"] = {1, 2, 1};
       },
       "record 0 (Clinic): nha: field mangId: the unlock draws up to 3 distinct tools"},
      {"CommunityIdnha", [](Files& f) { f.community()[4]["nha"]["idnha"] = 3; },
       "record 4 (Circus): nha: field idnha: must be the record's index 4"},
      {"ShopRowMissingRecord", [](Files& f) { f.shop()["ShopNhaDan"][3]["id"] = 99; },
       "shop_rows.json: ShopNhaDan row 3: field id: catalogues/houses.json has no record 99"},
      {"FactoryTooFewRecipes", [](Files& f) { truncate(f.factories()[6]["vp"], 1); },
       "record 6 (Oil press): field vp: a factory has 2 to 6 recipes, not 1"},
      {"FactoryNeverBuilt", [](Files& f) { f.commercial()[16]["nha"]["idNhaMay"] = 9; },
       "catalogues/factories.json: record 10 (Restaurant): no commercial building is this factory"},
      {"NoToolLines",
       [](Files& f) {
         // Every recipe of every factory has to lose its lines of loai 2, because a single one
         // left anywhere would satisfy the rule.
         for (auto& fac : f.factories())
           for (auto& v : fac["vp"]) {
             json kept = json::array();
             for (auto& l : v["nl"])
               if (l["loai"] != 2) kept.push_back(l);
             v["nl"] = kept;
           }
       },
       "no recipe uses a tool line"},
      // Footprints.
      {"HugeFactory", [](Files& f) { f.commercial()[7]["nha"]["sizeX"] = 6; },
       "record 7 (Sugar mill): nha: field sizeX: factory footprints are 3x3 to 4x4, not 6x3"},
      {"BigFieldPlot", [](Files& f) { f.special()[0]["nha"]["sizeZ"] = 3; },
       "record 0 (Field plot): nha: field sizeX: the field plot is 2x2"},
      {"HouseWithTools",
       [](Files& f) {
         // Tools 1, 2 and 3 are distinct, so the list itself is well formed; the fault is that a
         // house carries one at all.
         f.houses()[2]["nha"]["mangId"] = {1, 2, 3};
       },
       "record 2 (Garden house): nha: field mangId: not used by this kind of building"},
      // Prices and unlock levels.
      // No good is sold anywhere for less than some place pays for it, or buying and handing it
      // on at once prints money.
      {"SeaGoodBelowItsOrder", [](Files& f) { f.sea()[0]["giamua"] = 2 * f.sea()[0]["giaban"].get<int>(); },
       "record 0 (Fish): field giamua: the seaport sells it for 30 but orders pay 30 (2 x giaban)"},
      {"SeaGoodBelowTheStand",
       [](Files& f) {
         // Both prices change so that only the stand's rule is broken: orders pay 2 x 4 = 8, which
         // is under the 12 asked, while the stand's 14 is over it.
         f.sea()[9]["giaban"] = 4;
         f.sea()[9]["giamua"] = 12;
       },
       "record 9 (Lobster): field giamua: the seaport sells it for 12 but the market stand pays up to 14"},
      {"TruckToolBelowTheStand", [](Files& f) { f.tools()[0]["giamua"] = 9; },
       "record 0 (Rake): field giamua: the truck sells it for 18 (2 x giamua) but the market stand pays up to 18"},
      {"TruckProductBelowItsOrder", [](Files& f) { f.products()[12]["giamua"] = f.products()[12]["giaban"]; },
       "record 12 (Bread): field giamua: the truck sells it for 46 (2 x giamua) but orders pay 46"},
      {"TruckProductBelowTheGarage",
       [](Files& f) {
         // The truck asks 2 x 12 = 24. With giaban at 5 an order pays only 10, so that rule holds,
         // and the garage's reward of 25 beats the truck's price by one.
         f.products()[0]["giaban"] = 5;
         f.products()[0]["giamua"] = 12;
       },
       "record 0 (Chicken feed): field giamua: the truck sells it for 24 (2 x giamua) but the garage gives a "
       "Large door for one, worth 25"},
      {"SeaTooEarly", [](Files& f) { f.sea()[0]["capmo"] = 3; },
       "record 0 (Fish): field capmo: sea goods open with the seaport"},
      {"NoEarlySeaGood",
       [](Files& f) {
         // Lifts early goods to 11 and leaves later ones where they are, so none is left at 10 or
         // below.
         for (auto& s : f.sea()) s["capmo"] = std::max(11, s["capmo"].get<int>());
       },
       "orders and the truck need a sea good with capmo 10 or less"},
      {"LosingCrop", [](Files& f) { f.crops()[3]["giamua"] = 30; },
       "record 3 (Sugarcane): field giaban: a harvest must sell for more than its seed"},
      {"ProductTooEarly", [](Files& f) { f.products()[16]["capmo"] = 2; },
       "catalogues/products.json: record 16 (Cake): field capmo: 2 is too early, the product can first be made at "
       "level 21"},
      {"FewEarlyProducts",
       [](Files& f) {
         // Raising levels to 6 empties levels 1 to 5 without making any product available earlier,
         // which would be the ProductTooEarly fault.
         for (auto& p : f.products()) p["capmo"] = std::max(6, p["capmo"].get<int>());
       },
       "orders ask for products from level 5: at least three need capmo 5 or less"},
      {"ShopRowsFall", [](Files& f) { f.shop()["ShopTrangTri"][4]["capmo"] = 2; },
       "shop_rows.json: ShopTrangTri row 4: field capmo: rows are listed by rising unlock level (2 after 4)"},
      {"ShopRowsStopEarly",
       [](Files& f) {
         // Rows are listed by rising level, so removing from the end until the last is below 40
         // takes out every row that reached it. The loop needs at least one lower row to stop on.
         auto& r = f.shop()["ShopNhaCongDong"];
         while (r.back()["capmo"].get<int>() >= 40) r.erase(r.size() - 1);
       },
       "ShopNhaCongDong row 15: field capmo: rows must go on to level 40 or beyond"},
      {"GarageTooEarly",
       [](Files& f) {
         // Row 1 becomes the garage at level 1, and the products are then lifted to level 2 or
         // more, so at level 1 there is nothing the garage could ask for.
         auto& r = f.shop()["ShopNhaDacBiet"];
         r[1]["id"] = 1;
         r[1]["capmo"] = 1;
         for (auto& p : f.products()) p["capmo"] = std::max(2, p["capmo"].get<int>());
       },
       "shop_rows.json: ShopNhaDacBiet: the garage (special id 1) is sold at level 1, before any factory product it "
       "could ask for"},
      {"HouseNeverSold",
       [](Files& f) {
         // Each row selling house 8 is pointed at house 7, a record that exists, so the rows stay
         // valid and house 8 alone is left without a seller.
         for (auto& r : f.shop()["ShopNhaDan"])
           if (r["id"] == 8) r["id"] = 7;
       },
       "catalogues/houses.json: record 8: no row of ShopNhaDan sells it"},
      // The tour.
      {"TourFactoryRow", [](Files& f) { f.shop()["ShopThuongMai"][0]["id"] = 6; },
       "shop_rows.json: ShopThuongMai row 0: field id: the tour buys the factory commercial id 12 here"},
      {"TourPenRow", [](Files& f) { f.shop()["ShopThuongMai"][1]["id"] = 0; },
       "ShopThuongMai row 1: field id: the tour buys the pen commercial id 2 here"},
      {"TourRowLocked",
       [](Files& f) {
         // Both rows go to 2 because a list starting 2, 1 would break the rule of rising levels
         // instead.
         f.shop()["ShopNhaDan"][0]["capmo"] = 2;
         f.shop()["ShopNhaDan"][1]["capmo"] = 2;
       },
       "shop_rows.json: ShopNhaDan row 0: field capmo: the tour buys this row at level 1"},
      {"TourCropLocked",
       [](Files& f) {
         // Crop 2 takes over level 1 from crop 0, which keeps two crops at that level. Otherwise
         // the OneFirstLevelCrop rule would be broken as well.
         f.crops()[0]["capmo"] = 2;
         f.crops()[2]["capmo"] = 1;
       },
       "record 0 (Wheat): field capmo: the tour plants crop 0 at level 1"},
      {"TourTooDear", [](Files& f) { f.commercial()[12]["giamua"] = 1400; },
       "catalogues/commercial.json: record 12 (Feed mill): field giamua: the tour's purchases cost 2207"},
      {"TourHouseTooBig", [](Files& f) { f.houses()[0]["sodan"] = 36; },
       "record 0 (Thatched hut): field sodan: the tour's house must fit under the new game's ceiling"},
      {"TourRecipeNeedsTwoCrops", [](Files& f) { f.factories()[0]["vp"][0]["nl"][0]["sl"] = 2; },
       "record 0 (Feed mill): vp[0] (Chicken feed): nl: the tour's player holds no 2 of crop 0"},
      {"TourRecipeNeedsProduct",
       [](Files& f) {
         // Adds a line of loai 1, a factory product, to the tour's first recipe. The crop line
         // already there is untouched, so product 6 is the only thing the player lacks.
         f.factories()[0]["vp"][0]["nl"].push_back({{"loai", 1}, {"id", 6}, {"sl", 1}});
       },
       "nl: the tour's player holds no 1 of factory product 6"},
      {"TourFeedWrong", [](Files& f) { f.animals()[2]["idthucan"] = 1; },
       "vp[0] (Chicken feed): field idvatpham: the tour feeds this product to the Chicken of commercial id 2"},
      {"TourFactoryIsPen", [](Files& f) { f.commercial()[12]["nha"]["idChuong"] = 1; },
       "record 12 (Feed mill): nha: field idChuong: not used"},
      // The island.
      {"SmallMap", [](Files& f) { f.island()["sizeX"] = 50; },
       "island.json: field sizeX: the map is at least 60 x 60 cells"},
      {"FlatDiamond", [](Files& f) { f.island()["W_H_RATE"] = 0.6; }, "island.json: field W_H_RATE: must be 0.5"},
      {"OverlappingBuildings",
       [](Files& f) {
         f.object("Market")["cell"] = {32, 16};
       },
       "island.json: objects record 2 (Market): field cell: overlaps WareHouse at cell 32,16"},
      {"ObjectOffMap",
       [](Files& f) {
         // Column 63 is the last one of a 64-wide map, so a footprint more than one cell wide in x
         // reaches past the edge.
         f.object("Truck")["cell"] = {63, 30};
       },
       "objects record 3 (Truck): field cell: the footprint leaves the 64 x 64 map"},
      {"RoadUnderPlot",
       [](Files& f) {
         f.island()["roads"][0]["cell"] = {25, 11};
       },
       "island.json: roads record 0 (loidi0): field cell: overlaps nhadacbiet00"},
      {"ParcelOnSea",
       [](Files& f) {
         f.island()["landParcels"][0]["cell"] = {3, 3};
       },
       "field cell: overlaps bien0"},
      {"NoNhaKho", [](Files& f) { f.object("WareHouse")["children"] = json::array(); },
       "objects (WareHouse): field children: the tappable \"NhaKho\" is missing"},
      {"NoMarker", [](Files& f) { f.island()["markers"].erase(0); }, "island.json: markers: \"PosHD1\" is missing"},
      {"NoTruck", [](Files& f) { f.object("Truck")["name"] = "XeTai"; }, "island.json: objects: \"Truck\" is missing"},
      {"PortInland",
       [](Files& f) {
         f.object("nha_quanly")["cell"] = {37, 19};
       },
       "objects (nha_quanly): field cell: the seaport must touch the water"},
      {"FiveBoats", [](Files& f) { f.island()["boats"].erase(5); },
       "island.json: boats: the seaport has six boats, found 5"},
      {"BoatAshore",
       [](Files& f) {
         f.island()["boats"][2]["posStart"] = {31, 12};
       },
       "boats record 2 (thuyen2): field posStart: must be a water cell of the map"},
      {"BoatSailsInland",
       [](Files& f) {
         f.island()["boats"][0]["posEnd"] = {27, 12};
       },
       "boats record 0 (thuyen0): field posEnd: must be at sea (water, or off the map)"},
      {"BoatSailsOverLand",
       [](Files& f) {
         // Both ends are water, so each passes the check on its own cell; only the path between
         // them is wrong.
         f.island()["boats"][0]["posStart"] = {4, 20};
         f.island()["boats"][0]["posEnd"] = {10, 36};  // the lake, past the fields
       },
       "boats record 0 (thuyen0): field posEnd: the way out to sea crosses land"},
      {"BoatSailsTooFar",
       [](Files& f) {
         // A cell off the map is allowed as an end, so distance is the only fault: the start is on
         // the map with z of 0 or more, which puts the end at least 40 cells away against a limit
         // of 30.
         f.island()["boats"][0]["posEnd"] = {27, -40};
       },
       "boats record 0 (thuyen0): field posEnd: a boat sails at most 30 cells"},
      {"DuplicateName", [](Files& f) { f.island()["marketSlots"][3] = "thuyen0"; },
       "island.json: marketSlots 3: field name: \"thuyen0\" is already the name of boats record 0 (thuyen0)"},
      {"ShopName", [](Files& f) { f.island()["landParcels"][4]["name"] = "nhadan01"; },
       "field name: \"nhadan01\" is a name the shop or the road tool gives to new buildings"},
      {"KeyClash", [](Files& f) { f.island()["boats"][1]["name"] = "thucthuyen"; },
       "boats record 1 (thucthuyen): field name: saved keys \"time\" + \"thucthuyen\" would read as \"timethuc\" + "
       "..."},
      {"DigitName", [](Files& f) { f.island()["marketSlots"][0] = "0slot"; },
       "field name: a scene name must not start with a digit"},
      {"ParcelNeighbourOneWay",
       [](Files& f) {
         // modat01 now lists modat11 alone, while modat00 still lists modat01. The message names
         // modat00, the parcel whose link is not returned.
         auto& p = f.island()["landParcels"];
         for (auto& q : p)
           if (q["name"] == "modat01") q["tiepGiap"] = json::array({"modat11"});
       },
       "landParcels record 0 (modat00): field tiepGiap: \"modat01\" does not list this parcel back"},
      {"ParcelNeighbourFar",
       [](Files& f) {
         // The link is added on both sides so that it is mutual; what remains wrong is that the
         // two parcels do not touch.
         auto& p = f.island()["landParcels"];
         for (auto& q : p) {
           if (q["name"] == "modat00") q["tiepGiap"].push_back("modat55");
           if (q["name"] == "modat55") q["tiepGiap"].push_back("modat00");
         }
       },
       "(modat00): field tiepGiap: \"modat55\" does not share an edge with this parcel"},
      {"ParcelNeighbourUnknown", [](Files& f) { f.island()["landParcels"][3]["tiepGiap"].push_back("modat99"); },
       "field tiepGiap: no land parcel is named \"modat99\""},
      {"NoBuyableParcel",
       [](Files& f) {
         // All parcels are changed, since one buyable parcel is enough to meet the rule.
         for (auto& p : f.island()["landParcels"]) p["unLock"] = 0;
       },
       "island.json: landParcels: no parcel is buyable at the start"},
      {"TooFewParcels", [](Files& f) { dropParcels(f, 23); },
       "island.json: landParcels: the island needs at least 24 land parcels, found 23"},
      {"ObjectOnLockedLand",
       [](Files& f) {
         f.object("Truck")["cell"] = {15, 15};
       },
       "objects record 3 (Truck): field cell: stands on locked land (modat11) at cell 15,15"},
      {"TourDoesNotFit", fillStartArea,
       "the start area has no room left for the tour's record 0 (Thatched hut) of catalogues/houses.json"},
  };
  return all;
}

// Gives each case its own folder, made before the test body and removed after it, even when an
// expectation has failed.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    // The counter separates cases run in one process and the process id separates test programs
    // running side by side, so no two write into the same folder.
    static std::atomic<int> counter{0};
    dir_ =
        fs::temp_directory_path() / ("farmisle-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // The catalogue names contain a subfolder, and an output stream does not create one; without
    // this those files would silently not be written.
    fs::create_directories(dir_ / "catalogues");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes the complete set of files, changed or not, because the check reads a whole content
  // folder.
  void write(const Files& f) {
    for (const auto& [name, doc] : f.doc) {
      std::ofstream out(dir_ / name);
      auto raw = f.raw.find(name);
      out << (raw != f.raw.end() ? raw->second : doc.dump(1));
    }
  }
  fs::path dir_;
};

}  // namespace

// The control for the cases below: if an untouched copy did not pass, an exit code of 2 there
// would say nothing about the change made. It also shows that writing the JSON out again does no
// harm by itself.
TEST(BrokenContentBaseline, AnUnchangedCopyPasses) {
  auto dir = fs::temp_directory_path() / ("farmisle-content-copy-" + std::to_string(getpid()));
  fs::create_directories(dir / "catalogues");
  // Each temporary stream is closed at the end of its statement, so all files are complete before
  // the check opens them.
  for (const auto& [name, doc] : shippedFiles().doc) std::ofstream(dir / name) << doc.dump();
  std::ostringstream out, err;
  EXPECT_EQ(checkContent(dir.string(), out, err), 0) << err.str();
  fs::remove_all(dir);
}

TEST_P(BrokenContent, StopsWithOneLineNamingTheFault) {
  // A fresh copy, so the change made next cannot reach another case.
  Files f = shippedFiles();
  GetParam().mutate(f);
  write(f);
  std::ostringstream out, err;
  EXPECT_EQ(checkContent(dir_.string(), out, err), 2);
  std::string line = err.str();
  // Looks for a part of the line, so a case can leave out the file name or the end of the message.
  // The whole line is printed on a mismatch.
  EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
  // Exactly one line break means one fault reported: a change that sets off a second message fails
  // here even if the expected text is present.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           // The label becomes part of the test's name, so it must be unique in
                           // the table and made of letters, digits or underscores; GoogleTest
                           // rejects other names.
                           return std::string(info.param.label);
                         });
