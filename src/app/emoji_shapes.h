// The emoji's own outlines for the hit test: each picture's alpha read once from the emoji
// font (a painted building's from its painting), fitted into its box the way the renderer
// draws it (aspect kept, centred). Other pictures, and emoji when the font is missing, fill
// their box.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/picture_shapes.h"

typedef struct _TTF_Font TTF_Font;

namespace farmisle {

class EmojiShapes : public PictureShapes {
 public:
  EmojiShapes() = default;
  ~EmojiShapes() override;
  EmojiShapes(const EmojiShapes&) = delete;
  EmojiShapes& operator=(const EmojiShapes&) = delete;

  bool covers(const std::string& picture, Vec2 box, Vec2 at) override;

  // Alpha at or above this is seen.
  static constexpr uint8_t kSeen = 48;
  // How far off the outline a point still counts, in pixels of the font's glyph (~136 wide).
  static constexpr float kReach = 4;
  // The size a painted building's outline is read at, about a glyph's.
  static constexpr int kPaintedSize = 136;

 private:
  struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;  // w x h, rows from the top
  };
  const Mask& mask(const std::string& picture);

  bool opened_ = false;
  bool ttfOurs_ = false;
  TTF_Font* font_ = nullptr;
  std::unordered_map<std::string, Mask> masks_;
};

}  // namespace farmisle
