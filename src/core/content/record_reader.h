// Typed access to the fields of one JSON record, with errors that name the file, the record
// and the field. Unknown fields are refused so that a misspelt field never goes unnoticed.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace farmisle {

class RecordReader {
 public:
  RecordReader(const nlohmann::json& record, std::string file, std::string where);

  // Whole numbers within [min, max] (by default the range of limits::kMaxNumber); real numbers
  // finite and within limits::kMaxReal. Anything else is refused when it is read.
  int integer(const char* key);
  int integer(const char* key, int min);
  int integer(const char* key, int min, int max);
  float number(const char* key);
  bool flag(const char* key);
  std::string text(const char* key);     // a non-empty string
  std::string picture(const char* key);  // a picture id
  std::vector<int> integers(const char* key);
  std::vector<std::string> texts(const char* key);
  std::vector<std::string> pictures(const char* key);
  const nlohmann::json& array(const char* key);
  const nlohmann::json& object(const char* key);
  bool has(const char* key) const;

  // Fails on any field that was never read.
  void finish() const;

  // A reader for a nested object, named inside this record.
  RecordReader child(const nlohmann::json& record, const std::string& where) const;

  [[noreturn]] void fail(const std::string& key, const std::string& rule) const;
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }

 private:
  const nlohmann::json& field(const char* key);

  const nlohmann::json& record_;
  std::string file_;
  std::string where_;
  std::set<std::string> used_;
};

// "file: where: rule" as one line.
[[noreturn]] void contentFail(const std::string& file, const std::string& where, const std::string& rule);

}  // namespace farmisle
