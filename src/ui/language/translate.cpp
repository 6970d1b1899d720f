// Game::tr, beside the translation table it reads.
#include "platform/game.h"
#include "platform/vietnamese.h"
#include "ui/language/translation_table.h"

namespace farmisle {

std::string Game::tr(std::string_view english) {
  if (!isVietnamese(device())) return std::string(english);
  const std::string* vi = translations().vietnamese(english);
  // A text with no entry is shown in English, not left blank.
  return vi ? *vi : std::string(english);
}

std::string Game::tr(std::string_view english, long long n) {
  std::string text = tr(english);
  // Filled in after translation, so the table's key keeps its {n}. Only the first {n} is replaced:
  // "Level {n}" with 7 gives "Level 7".
  if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

}  // namespace farmisle
