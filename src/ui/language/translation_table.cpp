/*
 * Turns a JSON file into an exact-match lookup from English to Vietnamese. load reads the whole
 * file and hands it to parse, which checks each pair before storing it and throws at the first bad
 * one, so a caller never receives a partly filled table.
 */
#include "ui/language/translation_table.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content_error.h"

namespace farmisle {

TranslationTable TranslationTable::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

TranslationTable TranslationTable::parse(const std::string& text, const std::string& path) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path + ": not valid JSON (" + e.what() + ")");
  }
  // The order matters: the type and the key are tested first, so doc["data"] is only evaluated on
  // an object that has it.
  if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array())
    throw ContentError(path + ": needs an object with an array member \"data\"");
  TranslationTable t;
  const auto& data = doc["data"];
  for (size_t k = 0; k < data.size(); ++k) {
    const auto& pair = data[k];
    std::string where = path + ": data[" + std::to_string(k) + "]";
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      throw ContentError(where + ": must be [\"English\", \"Vietnamese\"]");
    std::string en = pair[0].get<std::string>();
    std::string vi = pair[1].get<std::string>();
    if (en.empty() || vi.empty()) throw ContentError(where + ": a text is empty");
    // emplace leaves an existing entry alone and reports false, which is how a repeated English
    // text is caught.
    if (!t.pairs_.emplace(en, vi).second) throw ContentError(where + ": \"" + en + "\" is listed twice");
  }
  return t;
}

const std::string* TranslationTable::vietnamese(std::string_view english) const {
  auto it = pairs_.find(std::string(english));
  // The pointer leads into the map, so it is valid only as long as this table lives.
  return it == pairs_.end() ? nullptr : &it->second;
}

}  // namespace farmisle
