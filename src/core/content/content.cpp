// Loading of the content folder: parse every file, derive the level-up pictures, validate.
#include "core/content/content.h"

#include <algorithm>
#include <ostream>

#include "core/content/content_parser.h"
#include "core/content/content_validator.h"
#include "platform/game.h"

namespace farmisle {

namespace {

namespace cf = contentfiles;

// What each level unlocks, in the order the level-up dialog shows it: seeds, sea goods,
// recipes, then the shop's newly offered buildings and the trading building of that level.
std::vector<mangLenCap> buildLevelUnlocks(const Content& c) {
  // The highest level must be known before the list is sized, so the same sources are walked
  // twice: here to find it, then below to fill in the pictures.
  int maxLevel = 1;
  auto grow = [&](int level) { maxLevel = std::max(maxLevel, level); };
  for (const auto& x : c.ns.data) grow(x.capmo);
  for (const auto& x : c.thuyen.data) grow(x.capmo);
  for (const auto& f : c.nm.data)
    for (const auto& v : f.vp) grow(v.capmo);
  for (const auto* rows : {&c.shopRows.ShopNhaDan, &c.shopRows.ShopNhaCongDong, &c.shopRows.ShopThuongMai,
                           &c.shopRows.ShopNhaDacBiet, &c.shopRows.ShopTrangTri})
    for (const auto& r : *rows) grow(r.capmo);

  // One slot more than the highest level lets a level be used directly as the index. With a
  // highest level of 45 there are 46 slots, 0 to 45.
  std::vector<mangLenCap> levels(static_cast<size_t>(maxLevel) + 1);
  auto add = [&](int level, const std::string& picture) {
    auto& icons = levels[static_cast<size_t>(level)].icon;
    // A picture is shown once per level, at the place where it first came up, even when several
    // records of that level share it.
    if (std::find(icons.begin(), icons.end(), picture) == icons.end()) icons.push_back(picture);
  };
  for (const auto& x : c.ns.data) add(x.capmo, x.iconsanpham);
  for (const auto& x : c.thuyen.data) add(x.capmo, x.iconOpen);
  for (const auto& f : c.nm.data)
    for (const auto& v : f.vp) add(v.capmo, v.iconOpen);
  // Rows that name no record are left to the validator to report.
  auto addRows = [&](const std::vector<ShopRow>& rows, const auto& records) {
    // This runs before validation, so an id past the end of its catalogue must be skipped here and
    // not used as an index.
    for (const auto& r : rows)
      if (r.id < static_cast<int>(records.size())) add(r.capmo, records[static_cast<size_t>(r.id)].iconshop);
  };
  addRows(c.shopRows.ShopNhaDan, c.nd.data);
  addRows(c.shopRows.ShopNhaCongDong, c.ncd.data);
  addRows(c.shopRows.ShopThuongMai, c.ntm.data);
  addRows(c.shopRows.ShopNhaDacBiet, c.ndb.data);
  addRows(c.shopRows.ShopTrangTri, c.tt.data);
  auto building = [&](const char* name, int level) {
    // These levels took no part in finding the highest one, so they are tested against it. If the
    // last unlock were at level 9, the truck at 10 would be left out and not written past the end.
    if (const ObjectLayout* o = c.island.object(name); o && level <= maxLevel) add(level, o->pictures.front());
  };
  building("nha_quanly", 4);
  building("Market", 8);
  building("Truck", 10);
  return levels;
}

Content parseAll(const std::string& dir) {
  Content c;
  // Files are read one after another and the first broken one ends the load, so a folder with
  // several errors shows them one run at a time.
  parseCrops(readContentFile(dir, cf::crops), cf::crops, c.ns);
  parseProducts(readContentFile(dir, cf::products), cf::products, c.spNhaMay);
  parseFactories(readContentFile(dir, cf::factories), cf::factories, c.nm);
  parseTools(readContentFile(dir, cf::tools), cf::tools, c.oto);
  parseSeaGoods(readContentFile(dir, cf::seagoods), cf::seagoods, c.thuyen);
  parseAnimals(readContentFile(dir, cf::animals), cf::animals, c.vn);
  parseHouses(readContentFile(dir, cf::houses), cf::houses, c.nd);
  parseCommunity(readContentFile(dir, cf::community), cf::community, c.ncd);
  parseCommercial(readContentFile(dir, cf::commercial), cf::commercial, c.ntm);
  parseSpecial(readContentFile(dir, cf::special), cf::special, c.ndb);
  parseDecorations(readContentFile(dir, cf::decorations), cf::decorations, c.tt);
  parseShopRows(readContentFile(dir, cf::shopRows), cf::shopRows, c.shopRows);
  parseIsland(readContentFile(dir, cf::island), cf::island, c.island);
  return c;
}

}  // namespace

const mangLenCap& Content::lenCap(int level) const {
  static const mangLenCap none;
  // The shared empty entry is static because the method returns a reference, which must still be
  // valid after the call. A reference into `mangLC` lasts only as long as this Content does.
  if (level < 0 || level >= static_cast<int>(mangLC.size())) return none;
  return mangLC[static_cast<size_t>(level)];
}

Content loadContent(const std::string& dir) {
  Content c = parseAll(dir);
  // The unlocks must be derived before the validator runs: `checkLevelUnlocks` reads them through
  // `lenCap` and would find every level empty.
  c.mangLC = buildLevelUnlocks(c);
  ContentValidator(c).run();
  return c;
}

int checkContent(const std::string& dir, std::ostream& out, std::ostream& err) {
  try {
    // The whole folder is loaded before the first summary line is written, so after a failure
    // `out` holds nothing. Only ContentError becomes the result 2; another exception passes
    // through to the caller.
    Content c = loadContent(dir);
    auto line = [&](const char* file, size_t n, const char* what) {
      out << file << ": " << n << " " << what << " ok\n";
    };
    line(cf::crops, c.ns.data.size(), "records");
    line(cf::products, c.spNhaMay.data.size(), "records");
    size_t recipes = 0;
    for (const auto& f : c.nm.data) recipes += f.vp.size();
    out << cf::factories << ": " << c.nm.data.size() << " records, " << recipes << " recipes ok\n";
    line(cf::tools, c.oto.data.size(), "records");
    line(cf::seagoods, c.thuyen.data.size(), "records");
    line(cf::animals, c.vn.data.size(), "records");
    line(cf::houses, c.nd.data.size(), "records");
    line(cf::community, c.ncd.data.size(), "records");
    line(cf::commercial, c.ntm.data.size(), "records");
    line(cf::special, c.ndb.data.size(), "records");
    line(cf::decorations, c.tt.data.size(), "records");
    const auto& s = c.shopRows;
    line(cf::shopRows,
         s.ShopNhaDan.size() + s.ShopNhaCongDong.size() + s.ShopThuongMai.size() + s.ShopNhaDacBiet.size() +
             s.ShopTrangTri.size(),
         "rows");
    out << cf::island << ": " << c.island.sizeX << "x" << c.island.sizeZ << " map, " << c.island.landParcels.size()
        << " land parcels, " << c.island.objects.size() << " buildings ok\n";
    return 0;
  } catch (const ContentError& e) {
    err << e.what() << "\n";
    return 2;
  }
}

std::string defaultContentDir() {
#ifdef FARMISLE_CONTENT_DIR
  // A path set at build time wins; otherwise the folder is looked for relative to the working
  // directory.
  return FARMISLE_CONTENT_DIR;
#else
  return "content";
#endif
}

const Content& content(const Game& game) { return game.need<const Content>(); }

}  // namespace farmisle
