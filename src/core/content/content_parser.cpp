// Record-by-record reading of the content files.
#include "core/content/content_parser.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content/content_limits.h"
#include "core/content/record_reader.h"

namespace farmisle {

using nlohmann::json;

// Opens a content file, parses it as JSON and copies it field by field into typed records, giving
// up at the first field with the wrong shape. A RecordReader wraps one JSON object together with
// the file and record name, so a failed read can say where it happened; finish() follows the last
// field read from it. The catalogue parsers share eachRecord, which walks the data array, while
// the shop rows and the island open a top reader of their own. Records are appended to the
// caller's out object in file order and catalogue ids are positions in that order, so out has to
// start empty.
json readContentFile(const std::string& dir, const std::string& file) {
  std::ifstream in(std::filesystem::path(dir) / file, std::ios::binary);
  if (!in) contentFail(file, "", "cannot be read from " + dir);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // Translates the JSON library's own exception into a content error, so a caller has one error
  // type to handle and the message names the file, which the library does not know.
  try {
    return json::parse(buffer.str());
  } catch (const json::parse_error& e) {
    contentFail(file, "", std::string("not valid JSON: ") + e.what());
  }
}

// Reads array[i] without a bounds test, so i must be below array.size(). The name is built before
// the record has been checked, which is why the suffix has to cope with a record of any shape.
std::string recordName(const json& array, size_t i, const char* nameKey) {
  return "record " + std::to_string(i) + nameSuffix(array[i], nameKey);
}

std::string nameSuffix(const json& record, const char* nameKey) {
  // The order of the tests matters: indexing a const JSON value by key is valid only on an object
  // that holds the key, and get<std::string>() throws on another type. A record that fails one of
  // the tests goes unnamed here, and its own reader then reports the real problem.
  if (record.is_object() && record.contains(nameKey) && record[nameKey].is_string())
    return " (" + record[nameKey].get<std::string>() + ")";
  return "";
}

namespace {

// The "data" array of a catalogue file.
const json& dataArray(const json& doc, const std::string& file) {
  // The array is returned by reference after this reader is gone, so callers must keep doc alive
  // while they walk it. An empty array is refused here, which spares the catalogue parsers a test
  // of their own.
  RecordReader top(doc, file, "");
  const json& data = top.array("data");
  top.finish();
  if (data.empty()) contentFail(file, "", "field data: must hold at least one record");
  return data;
}

// Runs fn once per record in file order and closes the reader afterwards, so a callback reads its
// fields and leaves finish() for the record to this loop. nameKey picks the field that labels a
// record in errors; factories pass their own because they have no plain name field.
template <class Fn>
void eachRecord(const json& doc, const std::string& file, Fn fn, const char* nameKey = "name") {
  const json& data = dataArray(doc, file);
  for (size_t i = 0; i < data.size(); ++i) {
    RecordReader r(data[i], file, recordName(data, i, nameKey));
    fn(r);
    r.finish();
  }
}

// The category and the id are supplied by the caller and not read from the file. Callers pass
// out.data.size() before they append the record, so the first record gets id 0 and the layout's id
// equals the index the record is about to take.
BuildingLayout readLayout(RecordReader& parent, const char* key, int loai, int id) {
  RecordReader r = parent.child(parent.object(key), key);
  BuildingLayout t;
  t.sizeX = r.integer("sizeX", 1, limits::kMaxMapSide);
  t.sizeZ = r.integer("sizeZ", 1, limits::kMaxMapSide);
  t.pictures = r.pictures("pictures");
  if (t.pictures.empty()) r.fail("pictures", "must hold at least one picture");
  // From here on a field is read only if the file has it; otherwise the member keeps its default.
  // The validator's noExtras relies on that to tell which of these a building carries, and refuses
  // the ones its kind has no use for.
  if (r.has("idChuong")) t.idChuong = r.integer("idChuong", 0);
  if (r.has("animals")) t.animals = r.pictures("animals");
  if (r.has("idNhaMay")) t.idNhaMay = r.integer("idNhaMay", 0);
  if (r.has("mangId")) t.mangId = r.integers("mangId");
  if (r.has("slDanMax")) t.slDanMax = r.integer("slDanMax", 0);
  if (r.has("idnha")) t.idnha = r.integer("idnha", 0);
  t.loai = loai;
  t.id = id;
  r.finish();
  return t;
}

Cell readCell(RecordReader& r, const char* key) {
  // The size is tested before the elements, so v[0] and v[1] are not touched in a shorter array.
  // [3, 4] passes, while [3], [3, 4, 5] and [3.0, 4] fail. Negative numbers are let through on
  // purpose of range: checkIsland compares cells with the map, and a boat's posEnd may lie off it.
  const json& v = r.array(key);
  if (v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
    r.fail(key, "must be a cell [nx, nz] of two whole numbers");
  return Cell{v[0].get<int>(), v[1].get<int>()};
}

}  // namespace

void parseCrops(const json& doc, const std::string& file, DataNongSan& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataNongSan::NongSan c;
    c.ten = r.text("ten");
    c.name = r.text("name");
    // One second is just the lower bound for a sensible number; the narrower growth range of the
    // game is applied later by checkCrops.
    c.time = r.integer("time", 1);
    c.capmo = r.integer("capmo", 1, limits::kMaxLevel);
    c.giamua = r.integer("giamua", 0);
    c.giaban = r.integer("giaban", 0);
    c.exp = r.integer("exp", 0);
    c.sanluong = r.integer("sanluong", 1);
    c.gd1 = r.picture("gd1");
    c.gd2 = r.picture("gd2");
    c.gd3 = r.picture("gd3");
    c.iconsanpham = r.picture("iconsanpham");
    c.iconsanphamlock = r.picture("iconsanphamlock");
    out.data.push_back(std::move(c));
  });
}

void parseProducts(const json& doc, const std::string& file, DataSanPhamNhaMay& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataSanPhamNhaMay::SanPhamNM p;
    p.id = r.integer("id", 0);
    // Recipes and animals refer to a product by its index, so the written id must agree with the
    // position. With three products already read the next one must carry id 3; an inserted or
    // moved record fails here instead of silently shifting the references.
    if (p.id != static_cast<int>(out.data.size()))
      r.fail("id", "must equal the record's index " + std::to_string(out.data.size()));
    p.ten = r.text("ten");
    p.name = r.text("name");
    p.mota = r.text("mota");
    p.detail = r.text("detail");
    p.capmo = r.integer("capmo", 1, limits::kMaxLevel);
    p.giamua = r.integer("giamua", 0);
    p.giaban = r.integer("giaban", 0);
    p.iconOpen = r.picture("iconOpen");
    p.iconLock = r.picture("iconLock");
    out.data.push_back(std::move(p));
  });
}

void parseFactories(const json& doc, const std::string& file, DataNhaMay& out) {
  eachRecord(
      doc, file,
      [&](RecordReader& r) {
        DataNhaMay::NhaMay f;
        f.idNhaMay = r.integer("idNhaMay", 0);
        if (f.idNhaMay != static_cast<int>(out.data.size()))
          r.fail("idNhaMay", "must equal the record's index " + std::to_string(out.data.size()));
        f.tenNhaMay = r.text("tenNhaMay");
        f.nameNhaMay = r.text("nameNhaMay");
        const json& vp = r.array("vp");
        for (size_t i = 0; i < vp.size(); ++i) {
          // Child readers extend the parent's name, so an error deep in a recipe shows the
          // factory, the recipe and the ingredient line, for instance vp[1] followed by nl[0].
          RecordReader v = r.child(vp[i], "vp[" + std::to_string(i) + "]" + nameSuffix(vp[i], "namevp"));
          DataNhaMay::VatPham p;
          p.tenvp = v.text("tenvp");
          p.namevp = v.text("namevp");
          p.idvatpham = v.integer("idvatpham", 0);
          p.capmo = v.integer("capmo", 1, limits::kMaxLevel);
          p.timesanxuat = v.integer("timesanxuat", 1);
          p.sanluong = v.integer("sanluong", 1);
          p.exp = v.integer("exp", 0);
          p.iconOpen = v.picture("iconOpen");
          p.iconLock = v.picture("iconLock");
          const json& nl = v.array("nl");
          if (nl.empty()) v.fail("nl", "a recipe needs at least one ingredient line");
          for (size_t k = 0; k < nl.size(); ++k) {
            RecordReader n = v.child(nl[k], "nl[" + std::to_string(k) + "]");
            DataNhaMay::NguyenLieu line;
            int loai = n.integer("loai", 0);
            // Checked before the cast, so line.loai holds one of the five enumerators.
            // checkFactories uses the value as an index into arrays of five and depends on this.
            if (loai > 4) n.fail("loai", "must be 0 crop, 1 factory product, 2 tool, 3 sea good or 4 money");
            line.loai = static_cast<DataNhaMay::Loai>(loai);
            line.id = n.integer("id", 0);
            line.sl = n.integer("sl", 1);
            n.finish();
            p.nl.push_back(line);
          }
          v.finish();
          f.vp.push_back(std::move(p));
        }
        out.data.push_back(std::move(f));
      },
      "nameNhaMay");
}

void parseTools(const json& doc, const std::string& file, DataVPOto& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataVPOto::VPOTO t;
    t.ten = r.text("ten");
    t.name = r.text("name");
    t.mota = r.text("mota");
    t.detail = r.text("detail");
    t.giamua = r.integer("giamua", 0);
    t.giaban = r.integer("giaban", 0);
    t.iconOpen = r.picture("iconOpen");
    out.data.push_back(std::move(t));
  });
}

void parseSeaGoods(const json& doc, const std::string& file, DataVPThuyen& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataVPThuyen::VPThuyen s;
    s.ten = r.text("ten");
    s.name = r.text("name");
    s.mota = r.text("mota");
    s.detail = r.text("detail");
    s.capmo = r.integer("capmo", 1, limits::kMaxLevel);
    s.giamua = r.integer("giamua", 0);
    s.giaban = r.integer("giaban", 0);
    s.time = r.integer("time", 1);
    s.iconOpen = r.picture("iconOpen");
    s.iconLock = r.picture("iconLock");
    out.data.push_back(std::move(s));
  });
}

void parseAnimals(const json& doc, const std::string& file, DataVatNuoi& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataVatNuoi::Vatnuoi a;
    a.ten = r.text("ten");
    a.name = r.text("name");
    a.time = r.integer("time", 1);
    a.giamua = r.integer("giamua", 0);
    a.giaban = r.integer("giaban", 0);
    a.exp = r.integer("exp", 0);
    a.sanluong = r.integer("sanluong", 1);
    // Both product numbers are only known to be non-negative at this point. Whether such products
    // exist is decided by checkAnimals, once the product catalogue can be compared.
    a.idthucan = r.integer("idthucan", 0);
    a.idsanpham = r.integer("idsanpham", 0);
    a.iconsanpham = r.picture("iconsanpham");
    out.data.push_back(std::move(a));
  });
}

// The fields every building the shop sells carries.
template <class Rec>
void readShopFields(RecordReader& r, Rec& rec) {
  // Works for any record type with these six members, which lets the five building parsers share
  // one set of field names and ranges.
  rec.ten = r.text("ten");
  rec.name = r.text("name");
  rec.giamua = r.integer("giamua", 0);
  rec.exp = r.integer("exp", 0);
  rec.iconshop = r.picture("iconshop");
  rec.iconshoplock = r.picture("iconshoplock");
}

void parseHouses(const json& doc, const std::string& file, DataNhaDan& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataNhaDan::NhaDan h;
    readShopFields(r, h);
    h.sodan = r.integer("sodan", 1);
    // The layout is read while the record is still outside out.data, so size() is this house's
    // future index. Moving the call after push_back would give ids one too high.
    h.nha = readLayout(r, "nha", 0, static_cast<int>(out.data.size()));
    out.data.push_back(std::move(h));
  });
}

void parseCommunity(const json& doc, const std::string& file, DataNhaCongDong& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataNhaCongDong::NhaCongDong c;
    readShopFields(r, c);
    c.sodan = r.integer("sodan", 0);
    c.headerSp = r.picture("headerSp");
    c.nha = readLayout(r, "nha", 1, static_cast<int>(out.data.size()));
    out.data.push_back(std::move(c));
  });
}

void parseCommercial(const json& doc, const std::string& file, DataNhaThuongMai& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataNhaThuongMai::NhaThuongMai c;
    readShopFields(r, c);
    c.nha = readLayout(r, "nha", 2, static_cast<int>(out.data.size()));
    out.data.push_back(std::move(c));
  });
}

void parseSpecial(const json& doc, const std::string& file, DataNhaDacBiet& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataNhaDacBiet::NhaDacBiet s;
    readShopFields(r, s);
    s.nha = readLayout(r, "nha", 3, static_cast<int>(out.data.size()));
    out.data.push_back(std::move(s));
  });
}

void parseDecorations(const json& doc, const std::string& file, DataTrangTri& out) {
  eachRecord(doc, file, [&](RecordReader& r) {
    DataTrangTri::TrangTri d;
    readShopFields(r, d);
    // Decorations are category 5, not 4, and keep their layout under a key of their own instead of
    // nha.
    d.vattrangtri = readLayout(r, "vattrangtri", 5, static_cast<int>(out.data.size()));
    out.data.push_back(std::move(d));
  });
}

void parseShopRows(const json& doc, const std::string& file, ShopRows& out) {
  RecordReader top(doc, file, "");
  // Appends one panel's rows in file order. An empty panel is refused, which the validator needs
  // because it calls rows.back() without a test; the rising order of levels is checked there too.
  auto readRows = [&](const char* panel, std::vector<ShopRow>& rows) {
    const json& list = top.array(panel);
    if (list.empty()) top.fail(panel, "must hold at least one row");
    for (size_t i = 0; i < list.size(); ++i) {
      RecordReader r(list[i], file, std::string(panel) + " row " + std::to_string(i));
      ShopRow row;
      row.capmo = r.integer("capmo", 1, limits::kMaxLevel);
      row.id = r.integer("id", 0);
      r.finish();
      rows.push_back(row);
    }
  };
  readRows("ShopNhaDan", out.ShopNhaDan);
  readRows("ShopNhaCongDong", out.ShopNhaCongDong);
  readRows("ShopThuongMai", out.ShopThuongMai);
  readRows("ShopNhaDacBiet", out.ShopNhaDacBiet);
  readRows("ShopTrangTri", out.ShopTrangTri);
  // Closed after the fifth panel, since the panels are fields of this same top object.
  top.finish();
}

void parseIsland(const json& doc, const std::string& file, IslandLayout& out) {
  RecordReader top(doc, file, "");
  out.sizeX = top.integer("sizeX", 1, limits::kMaxMapSide);
  out.sizeZ = top.integer("sizeZ", 1, limits::kMaxMapSide);
  out.cellSize = top.integer("cellSize", 1, limits::kMaxCellSize);
  out.W_H_RATE = top.number("W_H_RATE");
  {
    RecordReader o = top.child(top.object("origin"), "origin");
    out.originX = o.number("x");
    out.originY = o.number("y");
    o.finish();
  }
  // Unlike eachRecord this accepts an empty list, because it walks named lists inside the island
  // object. Minimum counts, such as six boats, are left to the validator.
  auto each = [&](const char* key, auto fn) {
    const json& list = top.array(key);
    for (size_t i = 0; i < list.size(); ++i) {
      RecordReader r(list[i], file, std::string(key) + " " + recordName(list, i, "name"));
      fn(r);
      r.finish();
    }
  };
  each("prohibitedZones", [&](RecordReader& r) {
    ZoneLayout z;
    z.name = r.text("name");
    z.kind = r.text("kind");
    if (z.kind != "water" && z.kind != "rock" && z.kind != "forest") r.fail("kind", "must be water, rock or forest");
    z.cell = readCell(r, "cell");
    z.sizeX = r.integer("sizeX", 1, limits::kMaxMapSide);
    z.sizeZ = r.integer("sizeZ", 1, limits::kMaxMapSide);
    z.picture = r.picture("picture");
    out.prohibitedZones.push_back(std::move(z));
  });
  each("landParcels", [&](RecordReader& r) {
    ParcelLayout p;
    p.name = r.text("name");
    p.cell = readCell(r, "cell");
    p.sizeX = r.integer("sizeX", 1, limits::kMaxMapSide);
    p.sizeZ = r.integer("sizeZ", 1, limits::kMaxMapSide);
    p.tiepGiap = r.texts("tiepGiap");
    p.unLock = r.integer("unLock", 0);
    // The reader has already refused negatives, so this leaves 0, 1 and 2, the values checkIsland
    // and checkParcels compare against.
    if (p.unLock > 2) r.fail("unLock", "must be 0 locked, 1 buyable or 2 open");
    out.landParcels.push_back(std::move(p));
  });
  out.parcelPicture = top.picture("parcelPicture");
  out.balloonPicture = top.picture("balloonPicture");
  each("objects", [&](RecordReader& r) {
    ObjectLayout o;
    o.name = r.text("name");
    o.kind = r.text("kind");
    o.cell = readCell(r, "cell");
    o.sizeX = r.integer("sizeX", 1, limits::kMaxMapSide);
    o.sizeZ = r.integer("sizeZ", 1, limits::kMaxMapSide);
    o.pictures = r.pictures("pictures");
    if (o.pictures.empty()) r.fail("pictures", "must hold at least one picture");
    o.loai = r.integer("loai", 0);
    if (o.loai > 5) r.fail("loai", "must be a GridObject.Loai from 0 to 5");
    // The lower bound is -1 here, one below the first catalogue index, so an object may carry a
    // number that points at no catalogue record.
    o.id = r.integer("id", -1);
    o.check = r.integer("check", 0);
    if (o.check > 2) r.fail("check", "must be 0, 1 or 2");
    o.cosan = r.flag("cosan");
    const json& children = r.array("children");
    for (size_t i = 0; i < children.size(); ++i) {
      RecordReader c = r.child(children[i], "children[" + std::to_string(i) + "]");
      // Braced initialisation evaluates its arguments from left to right, so name is read before
      // picture and a record with both wrong reports the name.
      o.children.push_back(ChildLayout{c.text("name"), c.picture("picture")});
      c.finish();
    }
    out.objects.push_back(std::move(o));
  });
  each("roads", [&](RecordReader& r) { out.roads.push_back(RoadLayout{r.text("name"), readCell(r, "cell")}); });
  out.roadPicture = top.picture("roadPicture");
  each("markers", [&](RecordReader& r) { out.markers.push_back(MarkerLayout{r.text("name"), readCell(r, "cell")}); });
  each("boats", [&](RecordReader& r) {
    BoatLayout b;
    b.name = r.text("name");
    b.posStart = readCell(r, "posStart");
    b.posEnd = readCell(r, "posEnd");
    b.picture = r.picture("picture");
    out.boats.push_back(std::move(b));
  });
  // These lists may still be empty after reading; checkIsland sets how many entries the market,
  // the portraits and the cars need.
  out.marketSlots = top.texts("marketSlots");
  out.avatar = top.pictures("avatar");
  out.mangXe = top.pictures("mangXe");
  top.finish();
}

}  // namespace farmisle
