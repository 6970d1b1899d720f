// Colour emoji from the Noto Color Emoji font (a bitmap font with one size, 109, whose
// glyphs are about 136 x 128 pixels): each picture is rendered once, then resized on the CPU
// to the sizes the screen asks for and kept as textures.
#pragma once

#include <SDL.h>

#include <iterator>
#include <string>
#include <unordered_map>

#include "app/texture_store.h"

typedef struct _TTF_Font TTF_Font;

namespace farmisle {

class EmojiCache {
 public:
  static constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr int kFontSize = 109;

  explicit EmojiCache(TextureStore& store) : store_(store) {}
  ~EmojiCache();
  EmojiCache(const EmojiCache&) = delete;
  EmojiCache& operator=(const EmojiCache&) = delete;

  bool open(std::string& error);

  // The glyph of an "emoji:..." id as rendered by the font (null when the id is not an
  // emoji or the font cannot draw it). Kept for the life of the cache.
  SDL_Surface* native(const std::string& picture, bool grey);
  // The picture fitted into w x h pixels (aspect kept, size rounded a little so near sizes
  // share a texture). When `make` is false and the exact size does not exist yet, another
  // size of the same picture stands in (the caller scales it).
  struct Sized {
    const TextureStore::Entry* entry = nullptr;
    float drawW = 0, drawH = 0;  // the size to draw it at
  };
  Sized get(const std::string& picture, float w, float h, bool grey, bool mirror, bool make);

  // Renders the native glyphs of these pictures until `budgetMs` is used; true when all done.
  template <class It>
  bool warm(It begin, It end, double budgetMs);

  // The size rounding shared with the painted shapes: exact below 64 px, then steps of 2 and 4.
  static int quantize(float px);

 private:
  TextureStore& store_;
  TTF_Font* font_ = nullptr;
  std::unordered_map<std::string, SDL_Surface*> native_;
};

template <class It>
bool EmojiCache::warm(It begin, It end, double budgetMs) {
  Uint64 start = SDL_GetPerformanceCounter();
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (It it = begin; it != end; ++it) {
    native(*it, false);
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / freq > budgetMs)
      return std::next(it) == end;
  }
  return true;
}

}  // namespace farmisle
