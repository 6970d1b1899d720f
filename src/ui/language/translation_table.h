// The layout texts of the scene in English with their Vietnamese, matched by exact text.
// Read from content/translations.json: {"data": [["English", "Vietnamese"], ...]}.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/texts.h"

namespace farmisle {

class TranslationTable : public Texts {
 public:
  // Reads and checks the file; throws ContentError naming the file, the pair and the rule.
  static TranslationTable load(const std::string& path);
  // The same from the file's text (path names it in errors).
  static TranslationTable parse(const std::string& text, const std::string& path);

  const std::string* vietnamese(std::string_view english) const override;
  size_t size() const { return pairs_.size(); }

 private:
  std::unordered_map<std::string, std::string> pairs_;
};

}  // namespace farmisle
