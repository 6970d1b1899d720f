// Turns the JSON documents of the content folder into typed records. Checks the shape of every
// record (fields, types, ranges, picture ids); the rules across records are ContentValidator's.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/content/content.h"

namespace farmisle {

// The file names, relative to the content folder.
namespace contentfiles {
inline constexpr const char* crops = "catalogues/crops.json";
inline constexpr const char* products = "catalogues/products.json";
inline constexpr const char* factories = "catalogues/factories.json";
inline constexpr const char* tools = "catalogues/tools.json";
inline constexpr const char* seagoods = "catalogues/seagoods.json";
inline constexpr const char* animals = "catalogues/animals.json";
inline constexpr const char* houses = "catalogues/houses.json";
inline constexpr const char* community = "catalogues/community.json";
inline constexpr const char* commercial = "catalogues/commercial.json";
inline constexpr const char* special = "catalogues/special.json";
inline constexpr const char* decorations = "catalogues/decorations.json";
inline constexpr const char* shopRows = "shop_rows.json";
inline constexpr const char* island = "island.json";
}  // namespace contentfiles

// Reads one file of the folder as JSON; the error names the file.
nlohmann::json readContentFile(const std::string& dir, const std::string& file);

// "record 3 (Window)": how errors name the record at index i of an array.
std::string recordName(const nlohmann::json& array, size_t i, const char* nameKey = "name");
// " (Window)", or "" for a record without that name field.
std::string nameSuffix(const nlohmann::json& record, const char* nameKey);

void parseCrops(const nlohmann::json& doc, const std::string& file, DataNongSan& out);
void parseProducts(const nlohmann::json& doc, const std::string& file, DataSanPhamNhaMay& out);
void parseFactories(const nlohmann::json& doc, const std::string& file, DataNhaMay& out);
void parseTools(const nlohmann::json& doc, const std::string& file, DataVPOto& out);
void parseSeaGoods(const nlohmann::json& doc, const std::string& file, DataVPThuyen& out);
void parseAnimals(const nlohmann::json& doc, const std::string& file, DataVatNuoi& out);
void parseHouses(const nlohmann::json& doc, const std::string& file, DataNhaDan& out);
void parseCommunity(const nlohmann::json& doc, const std::string& file, DataNhaCongDong& out);
void parseCommercial(const nlohmann::json& doc, const std::string& file, DataNhaThuongMai& out);
void parseSpecial(const nlohmann::json& doc, const std::string& file, DataNhaDacBiet& out);
void parseDecorations(const nlohmann::json& doc, const std::string& file, DataTrangTri& out);
void parseShopRows(const nlohmann::json& doc, const std::string& file, ShopRows& out);
void parseIsland(const nlohmann::json& doc, const std::string& file, IslandLayout& out);

}  // namespace farmisle
