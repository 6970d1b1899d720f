// Parsing of picture ids: "emoji:" hex code points joined by '-', or "shape:" a known name,
// each optionally followed by "#grey".
#include "core/content/picture_id.h"

#include <algorithm>

namespace farmisle {

namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";
constexpr std::string_view kShapePrefix = "shape:";
constexpr std::string_view kGreySuffix = "#grey";

// The -1 for any other character is what parseCodePoint tests before adding the digit, so "1G" is
// refused.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One code point of 1 to 6 hex digits that is a Unicode scalar value.
std::optional<char32_t> parseCodePoint(std::string_view hex) {
  // The six-digit cap keeps the value at or below 0xFFFFFF, so the multiplication by 16 cannot
  // overflow. An empty part is refused here too, which covers "emoji:" alone, a doubled dash and a
  // trailing one.
  if (hex.empty() || hex.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (char c : hex) {
    int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  // Surrogates and values past 10FFFF have no valid UTF-8 form, and zero would put a NUL into the
  // text. emojiUtf8 makes no check of its own and relies on this one.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

}  // namespace

// Built once on the first call and kept for the whole run, so callers may hold the reference.
// parsePictureId refuses any shape that is not in this list.
const std::vector<std::string>& pictureShapeNames() {
  // "road0".."road15": a road tile joined to the neighbours of its mask (roadPicture).
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {
        "field",    "pen",      "parcel",         "road",          "water",     "rake",        "rooftile",
        "nail",     "shovel",   "bakery",         "sugarmill",     "dairy",     "textilemill", "juicepress",
        "oilpress", "snackbar", "seafoodkitchen", "craftworkshop", "restaurant"};
    for (int mask = 0; mask < 16; ++mask) n.push_back("road" + std::to_string(mask));
    return n;
  }();
  return names;
}

std::optional<PictureId> parsePictureId(std::string_view text) {
  PictureId picture;
  // The suffix comes off before the prefixes are examined, so it works alike for emoji and shapes
  // and never reaches the hex or name checks.
  if (text.size() > kGreySuffix.size() && text.substr(text.size() - kGreySuffix.size()) == kGreySuffix) {
    picture.grey = true;
    text.remove_suffix(kGreySuffix.size());
  }
  if (text.substr(0, kEmojiPrefix.size()) == kEmojiPrefix) {
    picture.kind = PictureId::Kind::emoji;
    std::string_view rest = text.substr(kEmojiPrefix.size());
    // "1F468-200D-1F33E" takes three passes, one code point each. On the last there is no dash, so
    // substr(0, npos) takes the whole remainder and the loop ends after storing it.
    while (true) {
      size_t dash = rest.find('-');
      auto cp = parseCodePoint(rest.substr(0, dash));
      if (!cp) return std::nullopt;
      picture.codePoints.push_back(*cp);
      if (dash == std::string_view::npos) break;
      rest = rest.substr(dash + 1);
    }
    return picture;
  }
  if (text.substr(0, kShapePrefix.size()) == kShapePrefix) {
    picture.kind = PictureId::Kind::shape;
    picture.shape = std::string(text.substr(kShapePrefix.size()));
    const auto& names = pictureShapeNames();
    if (std::find(names.begin(), names.end(), picture.shape) == names.end()) return std::nullopt;
    return picture;
  }
  return std::nullopt;
}

// Only the four neighbour bits count, which keeps the result among the listed shapes: 21 gives
// "shape:road5".
std::string roadPicture(int mask) { return "shape:road" + std::to_string(mask & 15); }

std::optional<int> roadPieceMask(std::string_view shape) {
  // One or two digits must follow, so the plain "road" shape has no mask.
  if (shape.substr(0, 4) != "road" || shape.size() < 5 || shape.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : shape.substr(4)) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  // Refusing a leading zero leaves one spelling per mask, the one roadPicture writes: "road5"
  // passes, "road05" does not, and "road0" is still valid.
  if (v > 15 || (shape.size() == 6 && shape[4] == '0')) return std::nullopt;
  return v;
}

bool isPictureId(std::string_view text) { return parsePictureId(text).has_value(); }

// Each range takes one to four bytes: 1F33D becomes F0 9F 8C BD. A shape has no code points and
// gives an empty string; greying is not reflected in the text.
std::string emojiUtf8(const PictureId& picture) {
  std::string out;
  for (char32_t cp : picture.codePoints) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace farmisle
