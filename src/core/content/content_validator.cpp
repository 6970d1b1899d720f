// Cross-record rules of the content.
#include "core/content/content_validator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "core/content/content_parser.h"
#include "core/content/record_reader.h"
#include "core/game_rules.h"
#include "core/keys.h"

namespace farmisle {

namespace {

namespace cf = contentfiles;
using Loai = DataNhaMay::Loai;

// What the game promises, from the one table it reads too.
using rules::kGarageLevel;
using rules::kOrderProductLevel;
using rules::kOrderSeaLevel;
using rules::kSeaportLevel;
using rules::kTruckLevel;
constexpr int kNewGameMoney = rules::kNewGameUsd;
constexpr int kNewGamePopulation = rules::kNewGameSodan;
constexpr int kNewGameCeiling = rules::kNewGameSodanMax;
constexpr int kNewGameCapacity = rules::kNewGameSlkhomax;

// Stands for a level that is never reached. At 1048576 it lies above `kMaxLevel` (1000), so any
// real level wins a minimum against it, and it wins any maximum.
constexpr int kNever = 1 << 20;
constexpr int kTourFactory = 12;
constexpr int kTourPen = 2;
constexpr int kPens = 6;          // commercial ids 0 to 5
constexpr int kMaxBoatSail = 30;  // cells from a boat's mooring to its point at sea

// With "record ", 3 and "Window" this gives "record 3 (Window)", the same form that `recordName`
// gives for a JSON array.
std::string rec(const std::string& prefix, size_t i, const std::string& name) {
  return prefix + std::to_string(i) + " (" + name + ")";
}
std::string rec(size_t i, const std::string& name) { return rec("record ", i, name); }
std::string str(int n) { return std::to_string(n); }

const char* categoryName(Loai loai) {
  switch (loai) {
    case Loai::nongsan:
      return "crop";
    case Loai::spnhamay:
      return "factory product";
    case Loai::spoto:
      return "tool";
    case Loai::spcangbien:
      return "sea good";
    case Loai::tien:
      return "money";
  }
  return "?";
}

// Names the shop and the road tool give to the buildings and roads they create.
bool isGeneratedName(const std::string& name) {
  std::vector<std::string> prefixes;
  for (BuildingCategory c : kBuildingCategories) prefixes.emplace_back(keys::namePrefix(c));
  // Road 0 is asked for and its last character cut off to get the bare prefix. This holds as long
  // as that name ends in the single digit 0.
  prefixes.push_back(keys::roadName(0).substr(0, keys::roadName(0).size() - 1));
  for (const std::string& p : prefixes) {
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
      std::string rest = name.substr(p.size());
      // After the prefix only digits and underscores may follow, and at least one of them. A
      // prefix followed by 3 or 1_2 counts as generated; the bare prefix, or one followed by 3b,
      // does not.
      if (std::all_of(rest.begin(), rest.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == '_'; }))
        return true;
    }
  }
  return false;
}

// The warehouse upgrade of the tour takes one of each of these from the starting tools.
bool upgradeMaterial(int id) {
  return id == rules::tool::kGach || id == rules::tool::kNgoi || id == rules::tool::kDinh;
}

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

}  // namespace

// The order matters. A failed check ends the run, and later checks use ids as indexes without
// testing again what earlier ones have proved. `checkAvailability` needs the ids put in range by
// `checkFactories`, `checkAnimals` and `checkBuildings`; `checkTutorial` and `checkIsland` read
// commercial records 12 and 2, which `checkBuildings` has shown to exist. A check that is moved up
// needs bounds tests of its own.
void ContentValidator::run() const {
  checkCrops();
  checkTools();
  checkSeaGoods();
  checkProducts();
  checkNoFreeLunch();
  checkItemNames();
  checkFactories();
  checkAnimals();
  checkBuildings();
  checkShopRows();
  checkTutorial();
  checkAvailability();
  checkLevelUnlocks();
  checkIsland();
}

void ContentValidator::checkCrops() const {
  const auto& ns = c_.ns.data;
  if (ns.size() < 12) contentFail(cf::crops, "", "the game needs at least 12 crops, found " + str(ns.size()));
  int firstLevel = 0;
  for (size_t i = 0; i < ns.size(); ++i) {
    const auto& cr = ns[i];
    // Both ends are allowed: 30 s and 14400 s pass, 29 s and 14401 s do not.
    if (cr.time < 30 || cr.time > 4 * 3600)
      contentFail(cf::crops, rec(i, cr.name), "field time: growth takes 30 s to 4 h, not " + str(cr.time) + " s");
    if (cr.giaban <= cr.giamua)
      contentFail(cf::crops, rec(i, cr.name),
                  "field giaban: a harvest must sell for more than its seed (giamua " + str(cr.giamua) + ")");
    if (cr.capmo == 1) ++firstLevel;
  }
  if (firstLevel < 2)
    contentFail(cf::crops, "", "at least two crops must have capmo 1 (the first orders ask for crops)");
}

void ContentValidator::checkTools() const {
  const auto& oto = c_.oto.data;
  // Land expansion takes the rake, the cart and the shovel; the warehouse upgrade the brick,
  // the tile and the nail.
  for (auto [index, role] : rules::tool::kRoles) {
    // The size is tested for each role before the name is read, so the index below stays in range
    // whatever order the roles are listed in.
    if (static_cast<int>(oto.size()) <= index)
      contentFail(cf::tools, "",
                  "tool " + str(index) + " (the " + role + ") is missing: only " + str(oto.size()) + " tools");
    std::string lower = oto[index].name;
    // The lambda takes an unsigned char because `tolower` is undefined for negative values, which
    // bytes outside ASCII can have. Only the tool's name is lowered, so the role words must be in
    // lower case. The role may stand anywhere in the name: "nail" is found in "Iron Nail".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (lower.find(role) == std::string::npos)
      contentFail(cf::tools, rec(index, oto[index].name),
                  std::string("field name: tool ") + str(index) + " must be the " + role);
  }
  // The daily gift draws up to 14 distinct tools in one run.
  if (oto.size() < 15) contentFail(cf::tools, "", "the daily gift needs at least 15 tools, found " + str(oto.size()));
  // A new game holds two of every tool, and the tour's first harvest must still fit.
  if (rules::kNewGameToolsEach * static_cast<int>(oto.size()) + 1 > kNewGameCapacity)
    contentFail(cf::tools, "",
                str(oto.size()) + " tools fill the new game's warehouse (" + str(rules::kNewGameToolsEach) +
                    " each of " + str(kNewGameCapacity) + ")");
}

void ContentValidator::checkSeaGoods() const {
  const auto& sea = c_.thuyen.data;
  if (sea.size() < 8) contentFail(cf::seagoods, "", "the seaport needs at least 8 sea goods, found " + str(sea.size()));
  bool early = false;
  for (size_t i = 0; i < sea.size(); ++i) {
    const auto& s = sea[i];
    std::string where = rec(i, s.name);
    if (s.capmo < kSeaportLevel)
      contentFail(cf::seagoods, where,
                  "field capmo: sea goods open with the seaport, at level " + str(kSeaportLevel) + " or later");
    if (s.time < 30 || s.time > 3600)
      contentFail(cf::seagoods, where, "field time: a trip takes 30 s to 1 h, not " + str(s.time) + " s");
    // Together with the lower bound above, this asks for at least one sea good whose `capmo` lies
    // from `kSeaportLevel` to `kOrderSeaLevel`, both included.
    if (s.capmo <= kOrderSeaLevel) early = true;
  }
  if (!early) contentFail(cf::seagoods, "", "orders and the truck need a sea good with capmo 10 or less");
}

void ContentValidator::checkProducts() const {
  const auto& sp = c_.spNhaMay.data;
  if (sp.size() < 30)
    contentFail(cf::products, "", "the game needs at least 30 factory products, found " + str(sp.size()));
  // The counts overlap and do not share out the products: with the levels 5, 7 and 10 that the
  // messages give, one product of level 5 counts for orders, the garage and the truck alike.
  int byOrders = 0, byGarage = 0, byTruck = 0;
  for (size_t i = 0; i < sp.size(); ++i) {
    const auto& p = sp[i];
    std::string where = rec(i, p.name);
    if (p.capmo <= kOrderProductLevel) ++byOrders;
    if (p.capmo <= kGarageLevel) ++byGarage;
    if (p.capmo <= kTruckLevel) ++byTruck;
  }
  if (byOrders < 3)
    contentFail(cf::products, "", "orders ask for products from level 5: at least three need capmo 5 or less");
  if (byGarage < 1)
    contentFail(cf::products, "", "the garage asks for products from level 7: one needs capmo 7 or less");
  if (byTruck < 1) contentFail(cf::products, "", "the truck offers products from level 10: one needs capmo 10 or less");
}

// Every good the player can buy costs more than any place pays for it: a unit bought and
// handed on at once never earns money, so buying and delivering in a loop cannot print it.
void ContentValidator::checkNoFreeLunch() const {
  // A price together with the words that explain it, so that an error can name both sides of the
  // loop: where the good is bought and where it is paid for.
  struct Offer {
    int price = 0;
    std::string place;
  };
  auto marketTop = [](int giaban) {
    return Offer{giaban + rules::kMarketPriceBand, "the market stand pays up to " +
                                                       str(giaban + rules::kMarketPriceBand) + " (giaban + " +
                                                       str(rules::kMarketPriceBand) + ")"};
  };
  // On a tie the first offer stays, which affects the wording of an error but not the price
  // compared.
  auto best = [](Offer a, const Offer& b) { return b.price > a.price ? b : a; };
  // The warehouse pays giaban, always below the stand's top price.
  auto payFor = [&](int giaban, bool ordered) {
    // Say the band is 5 and the order factor 3: a `giaban` of 2 brings 7 at the stand and 6 from
    // orders, so the stand decides; a `giaban` of 10 brings 15 and 30, so orders do. Tools are
    // passed with `ordered` false, sea goods and products with true.
    Offer pay = marketTop(giaban);
    if (ordered)
      pay = best(pay, {rules::kOrderMoneyFactor * giaban, "orders pay " + str(rules::kOrderMoneyFactor * giaban) +
                                                              " (" + str(rules::kOrderMoneyFactor) + " x giaban)"});
    return pay;
  };
  // The garage takes a single unit of a product for one tool of any kind.
  Offer garage{0, ""};
  // Looks for the tool with the highest stand price. Any product may be handed over for any tool,
  // so this is the most that one unit can bring at the garage.
  for (size_t t = 0; t < c_.oto.data.size(); ++t) {
    Offer toolPay = payFor(c_.oto.data[t].giaban, false);
    if (toolPay.price > garage.price)
      garage = {toolPay.price, "the garage gives a " + c_.oto.data[t].name + " for one, worth " + str(toolPay.price) +
                                   " at the market stand"};
  }
  auto truck = [](int giamua) {
    return Offer{rules::kTruckPriceFactor * giamua, "the truck sells it for " + str(rules::kTruckPriceFactor * giamua) +
                                                        " (" + str(rules::kTruckPriceFactor) + " x giamua)"};
  };
  auto require = [](const char* file, const std::string& where, const Offer& buy, const Offer& pay) {
    // Equal prices fail too, so a unit bought and passed on must lose at least 1.
    if (buy.price <= pay.price)
      contentFail(file, where, "field giamua: " + buy.place + " but " + pay.place + ", a loop that prints money");
  };
  for (size_t i = 0; i < c_.oto.data.size(); ++i) {
    const auto& t = c_.oto.data[i];
    require(cf::tools, rec(i, t.name), truck(t.giamua), payFor(t.giaban, false));
  }
  for (size_t i = 0; i < c_.thuyen.data.size(); ++i) {
    const auto& g = c_.thuyen.data[i];
    Offer port{g.giamua, "the seaport sells it for " + str(g.giamua)};
    // A sea good has two sellers, and a buying loop would use the cheaper one. Testing the port
    // alone would miss a truck price below it.
    Offer cheapest = truck(g.giamua).price < port.price ? truck(g.giamua) : port;
    require(cf::seagoods, rec(i, g.name), cheapest, payFor(g.giaban, true));
  }
  for (size_t i = 0; i < c_.spNhaMay.data.size(); ++i) {
    const auto& p = c_.spNhaMay.data[i];
    // The garage pays the same for every product, whatever its `giaban`. Even a product that sells
    // for next to nothing must therefore cost more at the truck than the dearest tool brings at
    // the stand.
    require(cf::products, rec(i, p.name), truck(p.giamua), best(payFor(p.giaban, true), garage));
  }
}

void ContentValidator::checkItemNames() const {
  // Warehouse rows are named after the item's ten, so names are unique over all four kinds.
  std::map<std::string, std::string> ten, name;
  auto add = [&](const char* file, size_t i, const std::string& t, const std::string& n) {
    std::string where = rec(i, n);
    // `emplace` leaves an existing entry alone, so on a clash `it->second` still names the first
    // owner. The two maps are separate: one item's `ten` may equal another item's `name`.
    auto [it, fresh] = ten.emplace(t, std::string(file) + " " + where);
    if (!fresh) contentFail(file, where, "field ten: \"" + t + "\" is already the name of " + it->second);
    auto [it2, fresh2] = name.emplace(n, std::string(file) + " " + where);
    if (!fresh2) contentFail(file, where, "field name: \"" + n + "\" is already the name of " + it2->second);
  };
  for (size_t i = 0; i < c_.ns.data.size(); ++i) add(cf::crops, i, c_.ns.data[i].ten, c_.ns.data[i].name);
  for (size_t i = 0; i < c_.spNhaMay.data.size(); ++i)
    add(cf::products, i, c_.spNhaMay.data[i].ten, c_.spNhaMay.data[i].name);
  for (size_t i = 0; i < c_.oto.data.size(); ++i) add(cf::tools, i, c_.oto.data[i].ten, c_.oto.data[i].name);
  for (size_t i = 0; i < c_.thuyen.data.size(); ++i)
    add(cf::seagoods, i, c_.thuyen.data[i].ten, c_.thuyen.data[i].name);
}

void ContentValidator::checkFactories() const {
  const auto& nm = c_.nm.data;
  if (nm.size() < 8)
    contentFail(cf::factories, "", "the game needs at least 8 kinds of factory, found " + str(nm.size()));
  // Indexed by the number of DataNhaMay::Loai, as `used` is, so the order must stay that of the
  // enum: crops, products, tools, sea goods, money. Money has no catalogue and its 0 is not
  // compared with anything.
  const int counts[5] = {static_cast<int>(c_.ns.data.size()), static_cast<int>(c_.spNhaMay.data.size()),
                         static_cast<int>(c_.oto.data.size()), static_cast<int>(c_.thuyen.data.size()), 0};
  bool used[5] = {false, false, false, false, false};
  for (size_t f = 0; f < nm.size(); ++f) {
    std::string where = rec(f, nm[f].nameNhaMay);
    if (nm[f].vp.size() < 2 || nm[f].vp.size() > 6)
      contentFail(cf::factories, where, "field vp: a factory has 2 to 6 recipes, not " + str(nm[f].vp.size()));
    for (size_t r = 0; r < nm[f].vp.size(); ++r) {
      const auto& v = nm[f].vp[r];
      std::string at = where + ": vp[" + str(r) + "] (" + v.namevp + ")";
      if (v.idvatpham >= static_cast<int>(c_.spNhaMay.data.size()))
        contentFail(cf::factories, at,
                    "field idvatpham: product " + str(v.idvatpham) + " does not exist (" +
                        str(c_.spNhaMay.data.size()) + " products)");
      for (size_t k = 0; k < v.nl.size(); ++k) {
        const auto& line = v.nl[k];
        int cat = static_cast<int>(line.loai);
        used[cat] = true;
        // Ids count from 0: with 12 crops, id 11 is the last one that exists. Money lines skip the
        // test because their id has no meaning.
        if (line.loai != Loai::tien && line.id >= counts[cat])
          contentFail(cf::factories, at + ": nl[" + str(k) + "]",
                      std::string("field id: ") + categoryName(line.loai) + " " + str(line.id) + " does not exist (" +
                          str(counts[cat]) + ")");
        // This finds only the direct loop. A product that needs itself by way of another recipe,
        // and has no other source, is caught in `checkAvailability`, where it never gets a level.
        if (line.loai == Loai::spnhamay && line.id == v.idvatpham)
          contentFail(cf::factories, at + ": nl[" + str(k) + "]", "field id: a recipe cannot use its own product");
      }
    }
  }
  // One line in any recipe is enough for its kind. If no recipe asked for money, for example, the
  // loop would stop at 4 with "money" in the message.
  for (int cat = 0; cat < 5; ++cat)
    if (!used[cat])
      contentFail(cf::factories, "",
                  std::string("no recipe uses a ") + categoryName(static_cast<Loai>(cat)) +
                      " line; recipes draw on all five kinds");
}

void ContentValidator::checkAnimals() const {
  const auto& vn = c_.vn.data;
  const int products = static_cast<int>(c_.spNhaMay.data.size());
  if (vn.size() < 4) contentFail(cf::animals, "", "the game needs at least 4 animal kinds, found " + str(vn.size()));
  // `checkBuildings` asks for a pen for each kind, and there are six pens, so a seventh kind could
  // not get one.
  if (vn.size() > kPens)
    contentFail(cf::animals, "",
                "there are only 6 pens (commercial ids 0 to 5) for " + str(vn.size()) + " animal kinds");
  for (size_t i = 0; i < vn.size(); ++i) {
    std::string where = rec(i, vn[i].name);
    if (vn[i].idthucan >= products)
      contentFail(cf::animals, where, "field idthucan: product " + str(vn[i].idthucan) + " does not exist");
    if (vn[i].idsanpham >= products)
      contentFail(cf::animals, where, "field idsanpham: product " + str(vn[i].idsanpham) + " does not exist");
    if (vn[i].idthucan == vn[i].idsanpham)
      contentFail(cf::animals, where, "field idsanpham: an animal cannot eat its own product");
  }
}

void ContentValidator::checkBuildings() const {
  // The two sides are tested apart, so with limits of 2 and 3 a 2x3 footprint passes and a 2x4 one
  // does not.
  auto checkLayout = [&](const char* file, size_t i, const std::string& name, const BuildingLayout& t, int minSize,
                         int maxSize, const char* kind) {
    if (t.sizeX < minSize || t.sizeX > maxSize || t.sizeZ < minSize || t.sizeZ > maxSize)
      contentFail(file, rec(i, name),
                  "nha: field sizeX: " + std::string(kind) + " footprints are " + str(minSize) + "x" + str(minSize) +
                      " to " + str(maxSize) + "x" + str(maxSize) + ", not " + str(t.sizeX) + "x" + str(t.sizeZ));
  };
  // The defaults of BuildingLayout (-1, 0, an empty list) mean that a field was not given, and
  // anything else in a field of another kind is refused. That is what lets `checkAvailability`
  // tell a factory from a pen by asking which of the two ids is 0 or more.
  auto noExtras = [&](const char* file, size_t i, const std::string& name, const BuildingLayout& t, bool pen,
                      bool factory, bool community) {
    auto bad = [&](const char* field) {
      contentFail(file, rec(i, name), std::string("nha: field ") + field + ": not used by this kind of building");
    };
    if (!pen && t.idChuong >= 0) bad("idChuong");
    if (!pen && !t.animals.empty()) bad("animals");
    if (!factory && t.idNhaMay >= 0) bad("idNhaMay");
    if (!community && (!t.mangId.empty() || t.slDanMax != 0 || t.idnha >= 0)) bad("mangId");
  };
  const auto& nd = c_.nd.data;
  if (nd.size() < 8) contentFail(cf::houses, "", "the game needs at least 8 houses, found " + str(nd.size()));
  for (size_t i = 0; i < nd.size(); ++i) {
    checkLayout(cf::houses, i, nd[i].name, nd[i].nha, 2, 3, "house");
    noExtras(cf::houses, i, nd[i].name, nd[i].nha, false, false, false);
  }
  const auto& ncd = c_.ncd.data;
  if (ncd.size() < 5)
    contentFail(cf::community, "", "the game needs at least 5 community buildings, found " + str(ncd.size()));
  for (size_t i = 0; i < ncd.size(); ++i) {
    const auto& t = ncd[i].nha;
    std::string where = rec(i, ncd[i].name);
    checkLayout(cf::community, i, ncd[i].name, t, 2, 4, "community building");
    noExtras(cf::community, i, ncd[i].name, t, false, false, true);
    // Repeats give the unlock no further choice, so they are removed before counting: 1, 1, 2, 3
    // has three distinct tools and passes, 1, 1, 2 has two and fails.
    std::set<int> distinct(t.mangId.begin(), t.mangId.end());
    if (distinct.size() < 3)
      contentFail(cf::community, where, "nha: field mangId: the unlock draws up to 3 distinct tools, list at least 3");
    for (int id : t.mangId)
      if (id < 0 || id >= static_cast<int>(c_.oto.data.size()))
        contentFail(cf::community, where, "nha: field mangId: tool " + str(id) + " does not exist");
    if (t.slDanMax < 1)
      contentFail(cf::community, where, "nha: field slDanMax: unlocking must raise the population ceiling");
    // The layout carries its own catalogue id. Inserting or moving a record therefore means
    // renumbering `idnha` in every record whose place has changed.
    if (t.idnha != static_cast<int>(i))
      contentFail(cf::community, where, "nha: field idnha: must be the record's index " + str(i));
  }
  const auto& ntm = c_.ntm.data;
  if (static_cast<int>(ntm.size()) <= kTourFactory)
    contentFail(cf::commercial, "",
                "commercial id 12 (the tour's factory) is missing: only " + str(ntm.size()) + " records");
  // One flag for each animal kind and each factory kind. The loop checks that every record names
  // an existing kind; the flags then show whether every kind was named by some record.
  std::vector<bool> penFor(c_.vn.data.size(), false), buildingFor(c_.nm.data.size(), false);
  for (size_t i = 0; i < ntm.size(); ++i) {
    const auto& t = ntm[i].nha;
    std::string where = rec(i, ntm[i].name);
    // The index alone decides what a commercial record is. A record inserted before id 6 would
    // push the last pen over the line, where it would be checked as a factory.
    if (i < kPens) {
      if (t.idChuong < 0 || t.idChuong >= static_cast<int>(c_.vn.data.size()))
        contentFail(cf::commercial, where,
                    "nha: field idChuong: commercial ids 0 to 5 are pens and need an animal kind of animals.json");
      if (t.animals.size() != 3)
        contentFail(cf::commercial, where, "nha: field animals: a pen shows three animated animals");
      checkLayout(cf::commercial, i, ntm[i].name, t, 3, 4, "pen");
      noExtras(cf::commercial, i, ntm[i].name, t, true, false, false);
      // The range test above has to come first, as the id is now used as an index.
      penFor[t.idChuong] = true;
    } else {
      if (t.idNhaMay < 0 || t.idNhaMay >= static_cast<int>(c_.nm.data.size()))
        contentFail(cf::commercial, where,
                    "nha: field idNhaMay: commercial ids from 6 are factories and need a kind of factories.json");
      checkLayout(cf::commercial, i, ntm[i].name, t, 3, 4, "factory");
      noExtras(cf::commercial, i, ntm[i].name, t, false, true, false);
      buildingFor[t.idNhaMay] = true;
    }
  }
  // Several pens may keep the same animal; with four kinds and six pens they have to. Only a kind
  // without a pen is refused.
  for (size_t a = 0; a < penFor.size(); ++a)
    if (!penFor[a])
      contentFail(cf::animals, rec(a, c_.vn.data[a].name), "no pen (commercial ids 0 to 5) keeps this animal");
  for (size_t f = 0; f < buildingFor.size(); ++f)
    if (!buildingFor[f])
      contentFail(cf::factories, rec(f, c_.nm.data[f].nameNhaMay), "no commercial building is this factory");
  const auto& ndb = c_.ndb.data;
  if (ndb.size() < 4)
    contentFail(cf::special, "", "the game needs the field plot, the garage and at least two more special buildings");
  for (size_t i = 0; i < ndb.size(); ++i) {
    // The field plot has one fixed size, so the range for special buildings is applied from record
    // 1 on. `checkIsland` holds the plots already on the map to the same 2x2.
    if (i == 0 && (ndb[0].nha.sizeX != 2 || ndb[0].nha.sizeZ != 2))
      contentFail(cf::special, rec(0, ndb[0].name), "nha: field sizeX: the field plot is 2x2");
    if (i > 0) checkLayout(cf::special, i, ndb[i].name, ndb[i].nha, 2, 4, "special building");
    noExtras(cf::special, i, ndb[i].name, ndb[i].nha, false, false, false);
  }
  const auto& tt = c_.tt.data;
  if (tt.size() < 10)
    contentFail(cf::decorations, "", "the game needs at least 10 decorations, found " + str(tt.size()));
  for (size_t i = 0; i < tt.size(); ++i) {
    const auto& t = tt[i].vattrangtri;
    if (t.sizeX < 1 || t.sizeX > 2 || t.sizeZ < 1 || t.sizeZ > 2)
      contentFail(cf::decorations, rec(i, tt[i].name), "vattrangtri: field sizeX: decorations are 1x1 to 2x2");
    noExtras(cf::decorations, i, tt[i].name, t, false, false, false);
  }
}

void ContentValidator::checkShopRows() const {
  // Ties a shop panel to the catalogue its ids point into, so that one loop can check all five
  // panels.
  struct Panel {
    const char* name;
    const std::vector<ShopRow>& rows;
    size_t records;
    const char* catalogue;
  };
  const Panel panels[] = {{"ShopNhaDan", c_.shopRows.ShopNhaDan, c_.nd.data.size(), cf::houses},
                          {"ShopNhaCongDong", c_.shopRows.ShopNhaCongDong, c_.ncd.data.size(), cf::community},
                          {"ShopThuongMai", c_.shopRows.ShopThuongMai, c_.ntm.data.size(), cf::commercial},
                          {"ShopNhaDacBiet", c_.shopRows.ShopNhaDacBiet, c_.ndb.data.size(), cf::special},
                          {"ShopTrangTri", c_.shopRows.ShopTrangTri, c_.tt.data.size(), cf::decorations}};
  for (const auto& p : panels) {
    // An id may appear in several rows of a panel, so only whether it is sold is kept, not how
    // often.
    std::vector<bool> sold(p.records, false);
    for (size_t i = 0; i < p.rows.size(); ++i) {
      std::string where = std::string(p.name) + " row " + str(i);
      if (p.rows[i].id >= static_cast<int>(p.records))
        contentFail(cf::shopRows, where,
                    "field id: " + std::string(p.catalogue) + " has no record " + str(p.rows[i].id));
      // Rows of equal level may follow each other; only a drop fails. `buildLevel` relies on this
      // order when it takes the first row with an id as the earliest.
      if (i > 0 && p.rows[i].capmo < p.rows[i - 1].capmo)
        contentFail(cf::shopRows, where,
                    "field capmo: rows are listed by rising unlock level (" + str(p.rows[i].capmo) + " after " +
                        str(p.rows[i - 1].capmo) + ")");
      sold[p.rows[i].id] = true;
    }
    // The rows have just been found to rise, so the last one holds the highest level of the panel.
    if (p.rows.back().capmo < 40)
      contentFail(cf::shopRows, std::string(p.name) + " row " + str(p.rows.size() - 1),
                  "field capmo: rows must go on to level 40 or beyond");
    // This is the other direction: above, each row had to name a record, and here each record
    // needs a row, or the player could never buy it.
    for (size_t id = 0; id < sold.size(); ++id)
      if (!sold[id]) contentFail(p.catalogue, "record " + str(id), std::string("no row of ") + p.name + " sells it");
  }
  // The tour buys the first special, house and community rows and the first two commercial ones.
  struct TourRow {
    const char* panel;
    const std::vector<ShopRow>& rows;
    size_t index;
    int id;
    const char* what;
  };
  // The place in the panel counts as well as the id: the commercial panel must open with id 12,
  // followed by id 2. Both are at level 1, which the rising order allows.
  const TourRow tour[] = {{"ShopNhaDacBiet", c_.shopRows.ShopNhaDacBiet, 0, 0, "the field plot (special id 0)"},
                          {"ShopNhaDan", c_.shopRows.ShopNhaDan, 0, 0, "house id 0"},
                          {"ShopNhaCongDong", c_.shopRows.ShopNhaCongDong, 0, 0, "community id 0"},
                          {"ShopThuongMai", c_.shopRows.ShopThuongMai, 0, kTourFactory, "the factory commercial id 12"},
                          {"ShopThuongMai", c_.shopRows.ShopThuongMai, 1, kTourPen, "the pen commercial id 2"}};
  for (const auto& t : tour) {
    std::string where = std::string(t.panel) + " row " + str(t.index);
    if (t.rows.size() <= t.index)
      contentFail(cf::shopRows, where, "missing: the tour buys " + std::string(t.what) + " here");
    if (t.rows[t.index].id != t.id)
      contentFail(cf::shopRows, where, "field id: the tour buys " + std::string(t.what) + " here");
    if (t.rows[t.index].capmo != 1) contentFail(cf::shopRows, where, "field capmo: the tour buys this row at level 1");
  }
}

// Returns `kNever` for an id that no row sells. Once `checkShopRows` has passed, each commercial
// record has a row, so `checkAvailability` gets a real level for all of them.
int ContentValidator::buildLevel(int commercialId) const {
  for (const auto& row : c_.shopRows.ShopThuongMai)
    if (row.id == commercialId) return row.capmo;  // rows rise, so the first is the earliest
  return kNever;
}

void ContentValidator::checkAvailability() const {
  // The earliest level at which each product can be had, from the recipes and the pens.
  const auto& sp = c_.spNhaMay.data;
  // All levels start at `kNever` and can only come down as sources are found.
  std::vector<int> factoryLevel(c_.nm.data.size(), kNever), penLevel(c_.vn.data.size(), kNever);
  for (size_t i = 0; i < c_.ntm.data.size(); ++i) {
    const auto& t = c_.ntm.data[i].nha;
    // Several records may be the same kind of factory, and the one sold earliest counts: a kind on
    // sale at levels 6 and 12 is available from 6.
    if (t.idNhaMay >= 0) factoryLevel[t.idNhaMay] = std::min(factoryLevel[t.idNhaMay], buildLevel(static_cast<int>(i)));
    if (t.idChuong >= 0) penLevel[t.idChuong] = std::min(penLevel[t.idChuong], buildLevel(static_cast<int>(i)));
  }
  std::vector<int> product(sp.size(), kNever);
  // Gives the level from which one ingredient can be had. For a factory product it reads `product`
  // while the loop below is still lowering it, so the answer may fall from one pass to the next.
  auto itemLevel = [&](const DataNhaMay::NguyenLieu& l) {
    switch (l.loai) {
      case Loai::nongsan:
        return c_.ns.data[l.id].capmo;
      case Loai::spnhamay:
        return product[l.id];
      case Loai::spcangbien:
        return std::max(c_.thuyen.data[l.id].capmo, kSeaportLevel);
      default:
        // Tools and money count as available from level 1 and so never hold a recipe back.
        return 1;
    }
  };
  // Repeats until a pass changes nothing, because a recipe may be listed before the recipe or
  // animal that makes its input. Levels only fall, and there are finitely many values they can
  // take, so the loop ends. Two products that need each other and have no other source both stay
  // at `kNever`, since each takes the maximum with the other.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t f = 0; f < c_.nm.data.size(); ++f)
      for (const auto& v : c_.nm.data[f].vp) {
        // A recipe waits for the last of its conditions. With `capmo` 3, a factory at level 5 and
        // inputs from levels 2 and 7, the product comes at level 7. A second recipe ready at level
        // 6 would bring it down to 6.
        int level = std::max(v.capmo, factoryLevel[f]);
        for (const auto& l : v.nl) level = std::max(level, itemLevel(l));
        if (level < product[v.idvatpham]) product[v.idvatpham] = level, changed = true;
      }
    for (size_t a = 0; a < c_.vn.data.size(); ++a) {
      // An animal needs both its pen and its feed. Feed may come from a factory and the animal's
      // product may go into a recipe, so both kinds of source have to be worked out in the same
      // loop.
      int level = std::max(penLevel[a], product[c_.vn.data[a].idthucan]);
      if (level < product[c_.vn.data[a].idsanpham]) product[c_.vn.data[a].idsanpham] = level, changed = true;
    }
  }
  for (size_t i = 0; i < sp.size(); ++i) {
    // Must come before the next test, which would otherwise report `kNever` as the level at which
    // the product can first be made.
    if (product[i] >= kNever)
      contentFail(cf::products, rec(i, sp[i].name), "no recipe or animal whose inputs can be had makes this product");
    // Orders, the truck and the garage offer a product from its capmo on.
    if (sp[i].capmo < product[i])
      contentFail(cf::products, rec(i, sp[i].name),
                  "field capmo: " + str(sp[i].capmo) + " is too early, the product can first be made at level " +
                      str(product[i]));
  }
  // A finished garage draws its first request at once, from the products unlocked by then.
  int garageLevel = kNever;
  for (const auto& row : c_.shopRows.ShopNhaDacBiet)
    if (row.id == 1) garageLevel = std::min(garageLevel, row.capmo);
  // A product that opens at the garage's own level is enough, as the limit is included.
  if (std::none_of(sp.begin(), sp.end(), [&](const auto& p) { return p.capmo <= garageLevel; }))
    contentFail(cf::shopRows, "ShopNhaDacBiet",
                "the garage (special id 1) is sold at level " + str(garageLevel) +
                    ", before any factory product it could ask for");
  for (size_t f = 0; f < c_.nm.data.size(); ++f)
    for (size_t r = 0; r < c_.nm.data[f].vp.size(); ++r)
      for (const auto& l : c_.nm.data[f].vp[r].nl)
        if (itemLevel(l) >= kNever)
          contentFail(cf::factories, rec(f, c_.nm.data[f].nameNhaMay) + ": vp[" + str(r) + "]",
                      "nl: uses a product that can never be made");
}

void ContentValidator::checkTutorial() const {
  // Reading record 0 of the catalogues, and recipe 0 further down, rests on the minimum sizes
  // tested by `checkCrops`, `checkFactories` and `checkBuildings`.
  const auto& crop = c_.ns.data[0];
  if (crop.capmo != 1) contentFail(cf::crops, rec(0, crop.name), "field capmo: the tour plants crop 0 at level 1");
  const auto& house = c_.nd.data[0];
  // The ceiling itself may be reached. Say there are 10 residents under a ceiling of 15: a house
  // for 5 passes, one for 6 fails.
  if (kNewGamePopulation + house.sodan > kNewGameCeiling)
    contentFail(cf::houses, rec(0, house.name),
                "field sodan: the tour's house must fit under the new game's ceiling of " + str(kNewGameCeiling) +
                    " with " + str(kNewGamePopulation) + " residents");
  const auto& factory = c_.ntm.data[kTourFactory];
  if (factory.nha.idNhaMay < 0)
    contentFail(cf::commercial, rec(kTourFactory, factory.name),
                "nha: commercial id 12 must be a factory (the tour's)");
  const auto& kind = c_.nm.data[factory.nha.idNhaMay];
  const auto& recipe = kind.vp[0];
  std::string at = rec(factory.nha.idNhaMay, kind.nameNhaMay) + ": vp[0] (" + recipe.namevp + ")";
  if (recipe.capmo != 1) contentFail(cf::factories, at, "field capmo: the tour makes this recipe at level 1");
  // At that step the player holds the one crop 0 just harvested, the starting tools (less one
  // of each upgrade material) and money.
  int money = 0;
  for (const auto& l : recipe.nl) {
    // Each line must be one unit of crop 0, money, or a tool within the starting count, which is 1
    // for an upgrade material. Other crops, factory products and sea goods are not held at this
    // step, so a line with one of them fails. The amount of money is not judged here but added to
    // the tour's total.
    bool held = (l.loai == Loai::nongsan && l.id == 0 && l.sl <= 1) || l.loai == Loai::tien ||
                (l.loai == Loai::spoto && l.sl <= (upgradeMaterial(l.id) ? 1 : rules::kNewGameToolsEach));
    if (!held)
      contentFail(
          cf::factories, at,
          std::string("nl: the tour's player holds no ") + str(l.sl) + " of " + categoryName(l.loai) + " " + str(l.id));
    if (l.loai == Loai::tien) money += l.sl;
  }
  const auto& pen = c_.ntm.data[kTourPen];
  if (pen.nha.idChuong < 0)
    contentFail(cf::commercial, rec(kTourPen, pen.name), "nha: commercial id 2 must be a pen (the tour's)");
  const auto& animal = c_.vn.data[pen.nha.idChuong];
  // Three records are linked here: the first recipe of the factory in record 12 must make the feed
  // of the animal kept in record 2. A change to one of them may call for a change to the others.
  if (recipe.idvatpham != animal.idthucan)
    contentFail(cf::factories, at,
                "field idvatpham: the tour feeds this product to the " + animal.name + " of commercial id 2");
  struct Cost {
    const char* file;
    std::string where;
    int price;
  };
  // One entry for each expense of the tour, with one seed of crop 0 and the recipe's money lines
  // among them.
  const Cost costs[] = {{cf::special, rec(0, c_.ndb.data[0].name), c_.ndb.data[0].giamua},
                        {cf::crops, rec(0, crop.name), crop.giamua},
                        {cf::houses, rec(0, house.name), house.giamua},
                        {cf::community, rec(0, c_.ncd.data[0].name), c_.ncd.data[0].giamua},
                        {cf::commercial, rec(kTourFactory, factory.name), factory.giamua},
                        {cf::commercial, rec(kTourPen, pen.name), pen.giamua},
                        {cf::factories, at, money}};
  int total = 0;
  // The sum decides whether the check fails; the dearest entry only gives the error a record to
  // point at. With prices of 50, 20 and 90 and 150 to spend, the sum of 160 fails and the record
  // priced 90 is named.
  const Cost* dearest = &costs[0];
  for (const auto& cost : costs) {
    total += cost.price;
    if (cost.price > dearest->price) dearest = &cost;
  }
  if (total > kNewGameMoney)
    contentFail(dearest->file, dearest->where,
                "field giamua: the tour's purchases cost " + str(total) + ", more than the new game's " +
                    str(kNewGameMoney) + " money");
}

void ContentValidator::checkLevelUnlocks() const {
  // A list that ends before level 40 fails as well, because `lenCap` gives an empty entry past its
  // end.
  for (int level = 2; level <= 40; ++level)
    if (c_.lenCap(level).icon.empty())
      contentFail(cf::shopRows, "", "level " + str(level) + " unlocks nothing; every level up to 40 needs a goal");
}

void ContentValidator::checkIsland() const {
  const auto& is = c_.island;
  const char* f = cf::island;
  if (is.sizeX < 60 || is.sizeZ < 60) contentFail(f, "", "field sizeX: the map is at least 60 x 60 cells");
  // Comparing floats for equality works here because 0.5 has an exact binary form.
  if (is.W_H_RATE != 0.5f) contentFail(f, "", "field W_H_RATE: must be 0.5 (the 2:1 diamond)");
  // The ground (zones and parcels) and what stands on it (buildings and roads), by name per cell.
  const size_t cells = static_cast<size_t>(is.sizeX) * is.sizeZ;
  // An empty string means that nothing is there: in `ground` no zone or parcel, in `owner` no
  // building or road.
  std::vector<std::string> ground(cells), owner(cells);
  std::set<std::string> closedParcels;
  // Value 1 means that a parcel can be bought, not that it is open, so land with 0 or 1 may carry
  // nothing at the start.
  for (const auto& p : is.landParcels)
    if (p.unLock < 2) closedParcels.insert(p.name);
  // Parcels and bare ground give an empty string, which the callers read as "not prohibited".
  auto zoneKind = [&](const std::string& name) -> std::string {
    for (const auto& z : is.prohibitedZones)
      if (z.name == name) return z.kind;
    return "";
  };
  // Cells are stored by x and then z: on a 60 x 80 map, cell 2,5 has the index 2 * 80 + 5 = 165.
  // The `freeCell` table further down uses the same order.
  auto at = [&](int x, int z) { return static_cast<size_t>(x) * is.sizeZ + z; };
  auto mark = [&](const std::string& where, const std::string& name, Cell c, int sx, int sz, bool onGround) {
    // This test comes before any cell is touched, since `at` does not check its arguments. The far
    // edge may meet the border: on a map 60 wide, a footprint of 3 fits at x 57 (57 + 3 = 60) but
    // not at 58.
    if (c.nx < 0 || c.nz < 0 || c.nx + sx > is.sizeX || c.nz + sz > is.sizeZ)
      contentFail(f, where, "field cell: the footprint leaves the " + str(is.sizeX) + " x " + str(is.sizeZ) + " map");
    for (int x = c.nx; x < c.nx + sx; ++x)
      for (int z = c.nz; z < c.nz + sz; ++z) {
        std::string& g = ground[at(x, z)];
        std::string& o = owner[at(x, z)];
        std::string cell = " at cell " + str(x) + "," + str(z);
        // Zones and parcels are compared with each other only, so a cell ends up with at most one
        // ground name. What stands on the ground is compared with both layers.
        if (onGround) {
          if (!g.empty()) contentFail(f, where, "field cell: overlaps " + g + cell);
          g = name;
          continue;
        }
        if (!o.empty()) contentFail(f, where, "field cell: overlaps " + o + cell);
        if (!zoneKind(g).empty()) contentFail(f, where, "field cell: stands in the prohibited zone " + g + cell);
        if (closedParcels.count(g)) contentFail(f, where, "field cell: stands on locked land (" + g + ")" + cell);
        o = name;
      }
  };
  // The ground must be complete before objects and roads are marked, because their tests read it.
  // In the other order, a building on locked land or in the water would go unnoticed.
  for (size_t i = 0; i < is.prohibitedZones.size(); ++i) {
    const auto& z = is.prohibitedZones[i];
    mark("prohibitedZones " + rec(i, z.name), z.name, z.cell, z.sizeX, z.sizeZ, true);
  }
  for (size_t i = 0; i < is.landParcels.size(); ++i) {
    const auto& p = is.landParcels[i];
    mark("landParcels " + rec(i, p.name), p.name, p.cell, p.sizeX, p.sizeZ, true);
  }
  for (size_t i = 0; i < is.objects.size(); ++i) {
    const auto& o = is.objects[i];
    mark("objects " + rec(i, o.name), o.name, o.cell, o.sizeX, o.sizeZ, false);
  }
  for (size_t i = 0; i < is.roads.size(); ++i)
    mark("roads " + rec(i, is.roads[i].name), is.roads[i].name, is.roads[i].cell, 1, 1, false);
  // A null pointer means off the map, while an empty string means bare ground on it. The shore and
  // boat rules below depend on this difference.
  auto groundOf = [&](Cell c) -> const std::string* {
    if (c.nx < 0 || c.nz < 0 || c.nx >= is.sizeX || c.nz >= is.sizeZ) return nullptr;
    return &ground[at(c.nx, c.nz)];
  };
  checkIslandNames();

  // Pre-placed objects the game looks up by name.
  struct Required {
    const char* name;
    const char* kind;
  };
  // Code further down uses `is.object("WareHouse")` and `is.object("nha_quanly")` without a null
  // test. That works because a missing name ends the run here, so both must stay in this list.
  for (auto [name, kind] :
       {Required{"WareHouse", "warehouse"}, Required{"nha_quanly", "seaport"}, Required{"Market", "market"},
        Required{"Truck", "truck"}, Required{"nhadacbiet00", "fieldPlot"}, Required{"nhadacbiet01", "fieldPlot"}}) {
    const ObjectLayout* o = is.object(name);
    if (!o) contentFail(f, "objects", std::string("\"") + name + "\" is missing");
    if (o->kind != kind)
      contentFail(f, std::string("objects (") + name + ")", std::string("field kind: must be ") + kind);
  }
  const ObjectLayout* warehouse = is.object("WareHouse");
  if (std::none_of(warehouse->children.begin(), warehouse->children.end(),
                   [](const ChildLayout& ch) { return ch.name == "NhaKho"; }))
    contentFail(f, "objects (WareHouse)", "field children: the tappable \"NhaKho\" is missing");
  for (const auto& o : is.objects)
    if (o.kind == "fieldPlot" && (o.loai != 3 || o.id != 0 || o.sizeX != 2 || o.sizeZ != 2))
      contentFail(f, "objects (" + o.name + ")", "field id: a field plot is special building id 0 (loai 3), 2x2");
  for (const char* name : {"PosHD1", "PosHD2"}) {
    const MarkerLayout* m = is.marker(name);
    if (!m) contentFail(f, "markers", std::string("\"") + name + "\" is missing");
    if (!groundOf(m->cell)) contentFail(f, std::string("markers (") + name + ")", "field cell: outside the map");
  }
  // The seaport stands on the shore, its boats float on water.
  const ObjectLayout* port = is.object("nha_quanly");
  bool shore = false;
  // Looks at the footprint and a ring of one cell around it: for a 3x3 port at 10,10 that is 9 to
  // 13 on both axes. Water at a corner of the ring counts as touching. Cells off the map do not,
  // so standing at the map's edge is not enough.
  for (int x = port->cell.nx - 1; x <= port->cell.nx + port->sizeX; ++x)
    for (int z = port->cell.nz - 1; z <= port->cell.nz + port->sizeZ; ++z)
      if (const std::string* g = groundOf(Cell{x, z}); g && zoneKind(*g) == "water") shore = true;
  if (!shore) contentFail(f, "objects (nha_quanly)", "field cell: the seaport must touch the water");
  if (is.boats.size() != 6) contentFail(f, "boats", "the seaport has six boats, found " + str(is.boats.size()));
  // A boat moors on the map's water and sails out to a point at sea: on the map's water or off
  // its edge (all around the island is sea), never across land on the way.
  auto onWater = [&](Cell c) {
    const std::string* g = groundOf(c);
    return g && zoneKind(*g) == "water";
  };
  // Kept apart from `onWater` because a mooring must be a water cell of the map, while the end
  // point and the way there may also lie off it.
  auto offMap = [&](Cell c) { return !groundOf(c); };
  for (size_t i = 0; i < is.boats.size(); ++i) {
    const auto& b = is.boats[i];
    const std::string where = "boats " + rec(i, b.name);
    if (!onWater(b.posStart)) contentFail(f, where, "field posStart: must be a water cell of the map");
    const Cell e = b.posEnd;
    // The larger of the distances along the two axes: from 10,10 to 14,3 it is 7.
    const int far = std::max(std::abs(e.nx - b.posStart.nx), std::abs(e.nz - b.posStart.nz));
    // This also bounds the walk below, to at most 4 * 30 - 1 = 119 samples for each boat.
    if (far > kMaxBoatSail)
      contentFail(f, where, "field posEnd: a boat sails at most " + str(kMaxBoatSail) + " cells from its mooring");
    if (!onWater(e) && !offMap(e)) contentFail(f, where, "field posEnd: must be at sea (water, or off the map)");
    // Follows the straight line with four samples per cell of the longer axis, so neighbouring
    // samples are at most a quarter of a cell apart on either axis. The two ends were tested above
    // and are left out. When a boat ends where it starts, `far` is 0 and the loop does not run, so
    // there is no division by zero.
    for (int k = 1; k < 4 * far; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(4 * far);
      // Rounding picks the nearest cell also for negative positions. A plain cast would cut toward
      // zero and turn -0.6, which is off the map, into cell 0, which may be land.
      Cell c{static_cast<int>(std::lround(b.posStart.nx + t * static_cast<float>(e.nx - b.posStart.nx))),
             static_cast<int>(std::lround(b.posStart.nz + t * static_cast<float>(e.nz - b.posStart.nz)))};
      if (!onWater(c) && !offMap(c)) contentFail(f, where, "field posEnd: the way out to sea crosses land");
    }
  }
  if (is.marketSlots.size() < 4) contentFail(f, "", "field marketSlots: the market stand has at least 4 slots");
  if (is.avatar.empty()) contentFail(f, "", "field avatar: orders need at least one customer portrait");
  if (is.mangXe.empty()) contentFail(f, "", "field mangXe: roads need at least one car");

  checkParcels();

  // The tour's five purchases must fit on the free open land, placed one after another.
  std::vector<bool> freeCell(cells);
  // Bare ground outside every parcel is free as well; only buildings, roads, prohibited zones and
  // closed parcels take cells away.
  for (size_t i = 0; i < cells; ++i)
    freeCell[i] = owner[i].empty() && zoneKind(ground[i]).empty() && !closedParcels.count(ground[i]);
  struct Buy {
    const char* file;
    std::string where;
    const BuildingLayout& t;
  };
  const Buy buys[] = {
      {cf::special, rec(0, c_.ndb.data[0].name), c_.ndb.data[0].nha},
      {cf::houses, rec(0, c_.nd.data[0].name), c_.nd.data[0].nha},
      {cf::community, rec(0, c_.ncd.data[0].name), c_.ncd.data[0].nha},
      {cf::commercial, rec(kTourFactory, c_.ntm.data[kTourFactory].name), c_.ntm.data[kTourFactory].nha},
      {cf::commercial, rec(kTourPen, c_.ntm.data[kTourPen].name), c_.ntm.data[kTourPen].nha}};
  for (const auto& b : buys) {
    bool placed = false;
    // Takes the first spot that fits, going through x and then z, and does not move an earlier
    // building to make room for a later one. Footprints are tried as given, not turned. The order
    // of `buys` can therefore decide whether all five fit.
    for (int x = 0; x + b.t.sizeX <= is.sizeX && !placed; ++x)
      for (int z = 0; z + b.t.sizeZ <= is.sizeZ && !placed; ++z) {
        bool fits = true;
        for (int i = x; i < x + b.t.sizeX && fits; ++i)
          for (int j = z; j < z + b.t.sizeZ && fits; ++j) fits = freeCell[static_cast<size_t>(i) * is.sizeZ + j];
        if (!fits) continue;
        // Claims the cells, so that the next purchase cannot be counted on the same ground.
        for (int i = x; i < x + b.t.sizeX; ++i)
          for (int j = z; j < z + b.t.sizeZ; ++j) freeCell[static_cast<size_t>(i) * is.sizeZ + j] = false;
        // Stops both outer loops; otherwise the same building would go on claiming every later
        // spot that fits.
        placed = true;
      }
    if (!placed) contentFail(f, "", "the start area has no room left for the tour's " + b.where + " of " + b.file);
  }
}

void ContentValidator::checkIslandNames() const {
  const auto& is = c_.island;
  const char* f = cf::island;
  // One table for zones, parcels, objects and their children, roads, markers, boats and market
  // slots. A name may be used once across all of them, and the value kept is the place to quote
  // when it turns up again.
  std::map<std::string, std::string> seen;
  auto add = [&](const std::string& where, const std::string& name, bool plot) {
    auto [it, fresh] = seen.emplace(name, where);
    if (!fresh) contentFail(f, where, "field name: \"" + name + "\" is already the name of " + it->second);
    if (name[0] >= '0' && name[0] <= '9') contentFail(f, where, "field name: a scene name must not start with a digit");
    if (!plot && isGeneratedName(name))
      contentFail(f, where, "field name: \"" + name + "\" is a name the shop or the road tool gives to new buildings");
    // A scene object's name follows the per-name prefixes directly, so it must never start
    // with what a longer prefix adds to a shorter one ("time" + "xay..." would read as
    // "timexay" + ...).
    for (std::string_view pv : keys::perNameFamilies())
      for (std::string_view qv : keys::allFamilies())
        if (std::string p(pv), q(qv); q.size() > p.size() && startsWith(q, p) && startsWith(name, q.substr(p.size())))
          contentFail(f, where,
                      "field name: saved keys \"" + p + "\" + \"" + name + "\" would read as \"" + q + "\" + ...");
  };
  for (size_t i = 0; i < is.prohibitedZones.size(); ++i)
    add("prohibitedZones " + rec(i, is.prohibitedZones[i].name), is.prohibitedZones[i].name, false);
  for (size_t i = 0; i < is.landParcels.size(); ++i)
    add("landParcels " + rec(i, is.landParcels[i].name), is.landParcels[i].name, false);
  for (size_t i = 0; i < is.objects.size(); ++i) {
    const auto& o = is.objects[i];
    // The two field plots placed from the start may have names of the generated form. Both the
    // kind and the exact name are needed for this, and the other name rules still apply to them.
    add("objects " + rec(i, o.name), o.name,
        o.kind == "fieldPlot" && (o.name == "nhadacbiet00" || o.name == "nhadacbiet01"));
    for (const auto& ch : o.children) add("objects " + rec(i, o.name) + ": children", ch.name, false);
  }
  for (size_t i = 0; i < is.roads.size(); ++i) add("roads " + rec(i, is.roads[i].name), is.roads[i].name, false);
  for (size_t i = 0; i < is.markers.size(); ++i)
    add("markers " + rec(i, is.markers[i].name), is.markers[i].name, false);
  for (size_t i = 0; i < is.boats.size(); ++i) add("boats " + rec(i, is.boats[i].name), is.boats[i].name, false);
  // Market slots are plain strings without a record around them, so an error can give only the
  // index.
  for (size_t i = 0; i < is.marketSlots.size(); ++i) add("marketSlots " + str(i), is.marketSlots[i], false);
}

void ContentValidator::checkParcels() const {
  const auto& is = c_.island;
  const auto& parcels = is.landParcels;
  const char* f = cf::island;
  if (parcels.size() < 24)
    contentFail(f, "landParcels", "the island needs at least 24 land parcels, found " + str(parcels.size()));
  auto touches = [](const ParcelLayout& a, const ParcelLayout& b) {
    // Parcels touch along an axis when one ends at the cell where the other begins: with x 0 and
    // size 4, the neighbour starts at x 4.
    bool xTouch = a.cell.nx + a.sizeX == b.cell.nx || b.cell.nx + b.sizeX == a.cell.nx;
    bool zTouch = a.cell.nz + a.sizeZ == b.cell.nz || b.cell.nz + b.sizeZ == a.cell.nz;
    bool xOverlap = a.cell.nx < b.cell.nx + b.sizeX && b.cell.nx < a.cell.nx + a.sizeX;
    bool zOverlap = a.cell.nz < b.cell.nz + b.sizeZ && b.cell.nz < a.cell.nz + a.sizeZ;
    // The parcels must also overlap on the other axis. Take 4x4 parcels: 0,0 and 4,2 share the
    // edge from z 2 to 4 and are neighbours, while 0,0 and 4,4 meet only at a corner and are not.
    return (xTouch && zOverlap) || (zTouch && xOverlap);
  };
  for (size_t i = 0; i < parcels.size(); ++i) {
    const auto& p = parcels[i];
    std::string where = "landParcels " + rec(i, p.name);
    std::set<std::string> listed;
    for (const auto& n : p.tiepGiap) {
      // From here on the name is known to exist, and the walk over neighbours below relies on that
      // when it pushes `is.parcel(n)` without a test.
      const ParcelLayout* q = is.parcel(n);
      if (!q) contentFail(f, where, "field tiepGiap: no land parcel is named \"" + n + "\"");
      if (q == &p) contentFail(f, where, "field tiepGiap: a parcel is not its own neighbour");
      if (!listed.insert(n).second) contentFail(f, where, "field tiepGiap: \"" + n + "\" is listed twice");
      // Only the way back has to be looked for. The outer loop comes to the other parcel too and
      // checks the link from there.
      if (std::find(q->tiepGiap.begin(), q->tiepGiap.end(), p.name) == q->tiepGiap.end())
        contentFail(f, where, "field tiepGiap: \"" + n + "\" does not list this parcel back");
      if (!touches(p, *q))
        contentFail(f, where, "field tiepGiap: \"" + n + "\" does not share an edge with this parcel");
    }
  }
  // Every parcel can be bought some day: it is buyable or open, or next to one that can.
  std::set<std::string> reach;
  std::vector<const ParcelLayout*> todo;
  for (const auto& p : parcels)
    if (p.unLock >= 1) reach.insert(p.name), todo.push_back(&p);
  if (todo.empty()) contentFail(f, "landParcels", "no parcel is buyable at the start (unLock 1)");
  // `insert` tells whether a name is new, so a parcel is queued at most once and the walk ends,
  // although neighbours list each other.
  while (!todo.empty()) {
    const ParcelLayout* p = todo.back();
    todo.pop_back();
    if (p->unLock == 1) continue;  // only an open parcel makes its neighbours buyable by itself
    for (const auto& n : p->tiepGiap)
      if (reach.insert(n).second) todo.push_back(is.parcel(n));
  }
  // Buying a parcel opens it and its neighbours in turn.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& p : parcels)
      if (reach.count(p.name))
        for (const auto& n : p.tiepGiap)
          if (reach.insert(n).second) grew = true;
  }
  // What is left has no chain of neighbours to any parcel that is open or buyable at the start, so
  // no purchase could ever lead to it.
  for (size_t i = 0; i < parcels.size(); ++i)
    if (!reach.count(parcels[i].name))
      contentFail(f, "landParcels " + rec(i, parcels[i].name), "field unLock: the parcel can never become buyable");
}

}  // namespace farmisle
