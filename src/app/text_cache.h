// Text drawn with SDL_ttf in DejaVu Sans (bold for titles), outlined when asked, kept as
// textures by (text, size, colour, outline, bold, wrap width).
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "app/texture_store.h"
#include "platform/geometry.h"
#include "platform/node_parts.h"

typedef struct _TTF_Font TTF_Font;

namespace farmisle {

struct TextStyle {
  int pixels = 24;
  Color color = colors::black;
  Color outline = colors::clear;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 = one line
  TextAlign align = TextAlign::Centre;
};

class TextCache {
 public:
  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit TextCache(TextureStore& store) : store_(store) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False with a message when the fonts cannot be opened.
  bool open(std::string& error);
  // The texture of a text, made on first use; null for empty text.
  const TextureStore::Entry* get(const std::string& text, const TextStyle& style);
  // The width a one-line text would have, without making a texture.
  int measure(const std::string& text, int pixels, bool bold);
  static int outlineWidth(int pixels) { return pixels >= 18 ? std::max(2, pixels / 14) : 1; }

 private:
  TTF_Font* font(int pixels, bool bold, int outline);
  TextureStore& store_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
};

}  // namespace farmisle
