// Colour emoji from the Noto Color Emoji font (a bitmap font with one size, 109, whose
// glyphs are about 136 x 128 pixels): a picture is rendered at the font's size when a size of
// it is first needed, resized on the CPU to the size it is shown at and kept as a texture in
// the renderer's store. The font-size renderings are kept only within a small byte budget
// (the least recently used go first); their sizes are remembered, so a shown size is found
// without them.
#pragma once

#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>

#include "app/store_memo.h"
#include "app/texture_store.h"

typedef struct _TTF_Font TTF_Font;

namespace farmisle {

class EmojiCache {
 public:
  static constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr int kFontSize = 109;
  // About thirty font-size renderings: enough for the new sizes of one screen.
  static constexpr size_t kNativeBudget = 2u << 20;

  explicit EmojiCache(TextureStore& store) : store_(store) {}
  ~EmojiCache();
  EmojiCache(const EmojiCache&) = delete;
  EmojiCache& operator=(const EmojiCache&) = delete;

  bool open(std::string& error);

  // The glyph of an "emoji:..." id as rendered by the font (null when the id is not an
  // emoji or the font cannot draw it). Valid until the next call.
  SDL_Surface* native(const std::string& picture, bool grey);
  // The picture fitted into w x h pixels (aspect kept, size rounded a little so near sizes
  // share a texture). When `make` is false and the exact size does not exist yet, another
  // size of the same picture stands in (the caller scales it).
  struct Sized {
    const TextureStore::Entry* entry = nullptr;
    float drawW = 0, drawH = 0;  // the size to draw it at
    bool exact = false;          // the picture made for this size, not a stand-in
  };
  Sized get(const std::string& picture, float w, float h, bool grey, bool mirror, bool make);

  // The size rounding shared with the painted shapes: exact below 64 px, then steps of 2 and 4.
  static int quantize(float px);

  // Bytes held by the font-size renderings.
  size_t nativeBytes() const { return nativeBytes_; }

 private:
  struct Native {
    SDL_Surface* surface = nullptr;
    std::list<std::string>::iterator used;  // its place in used_
  };
  struct Size {
    int w = 0, h = 0;  // 0 x 0: the font cannot draw it
  };
  // `get` without the memo.
  Sized find(const std::string& picture, float w, float h, bool grey, bool mirror, bool make);
  SDL_Surface* render(const std::string& picture, bool grey);
  const Size& nativeSize(const std::string& picture);
  void keep(const std::string& key, SDL_Surface* s);

  TextureStore& store_;
  TTF_Font* font_ = nullptr;
  std::unordered_map<std::string, Native> native_;
  std::list<std::string> used_;  // keys of native_, the most recently used first
  size_t nativeBytes_ = 0;
  std::unordered_map<std::string, Size> sizes_;  // picture -> its font-size rendering's size
  // The sizes asked for again and again, with the picture found for them.
  struct Asked {
    std::string picture;
    float w = 0, h = 0;
    bool grey = false, mirror = false;
    bool operator==(const Asked&) const = default;
  };
  struct AskedHash {
    size_t operator()(const Asked& a) const;
  };
  StoreMemo<Asked, Sized, AskedHash> memo_;
  Asked asked_;  // reused, so a lookup makes no string
};

}  // namespace farmisle
