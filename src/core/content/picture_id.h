// Picture ids shared by the content, the renderer and the tests: a colour emoji given by its
// code points ("emoji:1F468-200D-1F33E") or a shape the renderer draws itself ("shape:field"),
// optionally greyed out ("emoji:1F33D#grey") for things still locked by level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace farmisle {

struct PictureId {
  enum class Kind { emoji, shape };
  Kind kind = Kind::emoji;
  std::vector<char32_t> codePoints;  // emoji only, in order
  std::string shape;                 // shape only: one of pictureShapeNames()
  bool grey = false;                 // drawn desaturated
};

// The shapes the renderer draws from primitives.
const std::vector<std::string>& pictureShapeNames();

std::optional<PictureId> parsePictureId(std::string_view text);
bool isPictureId(std::string_view text);

// Road pieces: a road tile drawn joined toward the neighbours in `mask` (1 toward x + 1,
// 2 toward x - 1, 4 toward z + 1, 8 toward z - 1), so straights, corners, ends and crossings
// meet edge to edge. roadPicture(5) is "shape:road5"; roadPieceMask("road5") is 5.
std::string roadPicture(int mask);
std::optional<int> roadPieceMask(std::string_view shape);

// The UTF-8 text of an emoji's code points, ready for a font renderer.
std::string emojiUtf8(const PictureId& picture);

}  // namespace farmisle
