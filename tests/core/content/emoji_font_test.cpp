// Every emoji the content names can be drawn with the installed Noto Color Emoji font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/content/content.h"
#include "core/content/picture_id.h"
#include "core/content/truetype_cmap.h"

using namespace farmisle;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Walks arrays and objects to any depth and appends to out, duplicates included. Iterating an
// object yields its values, so keys are not examined. A match at position 0 of rfind means that
// the string starts with the prefix.
void collectPictures(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.rfind("emoji:", 0) == 0 || s.rfind("shape:", 0) == 0) out.push_back(s);
  } else if (j.is_structured()) {
    for (const auto& e : j) collectPictures(e, out);
  }
}

}  // namespace

TEST(EmojiFont, EveryContentEmojiIsInTheFont) {
  ASSERT_TRUE(std::filesystem::exists(kFont)) << "fonts-noto-color-emoji is not installed";
  std::set<char32_t> font = fonttest::readCmapCodePoints(kFont);
  // Two controls on the reader itself: a set that came back empty would fail on the corn, and one
  // that held everything would fail on the letter A.
  ASSERT_TRUE(font.count(0x1F33D)) << "the cmap reader found no corn in the font";
  ASSERT_FALSE(font.count(0x41)) << "an emoji font has no Latin letters";

  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FARMISLE_CONTENT_DIR)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "translations.json") continue;
    std::ifstream in(entry.path());
    collectPictures(nlohmann::json::parse(in), pictures);
  }
  // Guards the loop below, which would pass without checking anything if the scan had found no
  // ids.
  ASSERT_GT(pictures.size(), 300u);
  for (const auto& id : pictures) {
    auto picture = parsePictureId(id);
    ASSERT_TRUE(picture) << id;
    // A sequence is drawn only if each of its code points is (presentation selectors aside).
    for (char32_t cp : picture->codePoints) {
      // Selectors only choose between the text and emoji look. The joiner 200D is not skipped, so
      // the font must map it.
      if (cp == 0xFE0F || cp == 0xFE0E) continue;
      EXPECT_TRUE(font.count(cp)) << id << " uses U+" << std::hex << static_cast<uint32_t>(cp);
    }
  }
}
