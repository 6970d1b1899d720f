/*
 * Turns an emoji id and a wanted size into a texture entry, going from the cheapest source to the
 * dearest. get asks the memo, then find asks the texture store, and only when both fail is the
 * glyph taken from native, resampled and stored. native keeps font-size surfaces in a map and a
 * recency list that must hold the same keys, while sizes_ outlives evicted surfaces and also
 * remembers failures.
 */
#include "app/emoji_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "app/image_resample.h"
#include "core/content/picture_id.h"

namespace farmisle {

// The font has to be closed while SDL_ttf is still running, so the cache must go before TTF_Quit.
EmojiCache::~EmojiCache() {
  for (auto& [k, n] : native_)
    if (n.surface) SDL_FreeSurface(n.surface);
  if (font_) TTF_CloseFont(font_);
}

bool EmojiCache::open(std::string& error) {
  font_ = TTF_OpenFont(kFont, kFontSize);
  if (!font_) {
    error = std::string("cannot open the emoji font ") + kFont + ": " + TTF_GetError();
    return false;
  }
  return true;
}

// Examples: 40.4 gives 40, 101 gives 102 and 301 gives 300. The result is at least 1.
int EmojiCache::quantize(float px) {
  if (px < 64) return std::max(1, static_cast<int>(std::lround(px)));
  if (px < 256) return static_cast<int>(std::lround(px / 2)) * 2;
  return static_cast<int>(std::lround(px / 4)) * 4;
}

SDL_Surface* EmojiCache::native(const std::string& picture, bool grey) {
  std::string key = picture + (grey ? "#g" : "");
  if (auto it = native_.find(key); it != native_.end()) {
    // Moves the key to the front without copying it, and the stored iterator stays valid.
    used_.splice(used_.begin(), used_, it->second.used);
    return it->second.surface;
  }
  // A recorded width of 0 means an earlier attempt failed, so neither the coloured nor the grey
  // form is tried again.
  if (const auto known = sizes_.find(picture); known != sizes_.end() && known->second.w == 0) return nullptr;
  SDL_Surface* out = render(picture, grey);
  if (!grey) sizes_[picture] = out ? Size{out->w, out->h} : Size{};
  if (out) keep(key, out);
  return out;
}

SDL_Surface* EmojiCache::render(const std::string& picture, bool grey) {
  if (grey) {
    SDL_Surface* base = native(picture, false);
    if (!base) return nullptr;
    // The conversion makes a new surface, so greying it leaves the cached coloured one as it is.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(base, SDL_PIXELFORMAT_ARGB8888, 0);
    if (out)
      greyArgb(static_cast<uint32_t*>(out->pixels), static_cast<size_t>(out->pitch / 4) * static_cast<size_t>(out->h));
    return out;
  }
  if (!font_) return nullptr;
  auto id = parsePictureId(picture);
  if (!id || id->kind != PictureId::Kind::emoji) return nullptr;
  std::string utf8 = emojiUtf8(*id);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

// Keeps a rendering, letting the least recently used go while over the budget (never the
// newest, which the caller is about to use).
void EmojiCache::keep(const std::string& key, SDL_Surface* s) {
  // The key must not be in native_ yet, or its surface would be lost unfreed. A 136 x 128 glyph
  // with 544 bytes a row takes 69,632 bytes, so thirty fit the budget and the next one pushes out
  // the oldest.
  used_.push_front(key);
  native_[key] = Native{s, used_.begin()};
  nativeBytes_ += static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
  while (nativeBytes_ > kNativeBudget && used_.size() > 1) {
    auto old = native_.find(used_.back());
    nativeBytes_ -= static_cast<size_t>(old->second.surface->pitch) * static_cast<size_t>(old->second.surface->h);
    SDL_FreeSurface(old->second.surface);
    native_.erase(old);
    used_.pop_back();
  }
}

const EmojiCache::Size& EmojiCache::nativeSize(const std::string& picture) {
  if (auto it = sizes_.find(picture); it != sizes_.end()) return it->second;
  // Rendering records the size on failure too, so the lookup that follows finds an entry either
  // way.
  native(picture, false);
  return sizes_[picture];
}

// Hashing the bits of the floats agrees with operator==, because get lets no size below 1 through
// and zeros of either sign never arrive.
size_t EmojiCache::AskedHash::operator()(const Asked& a) const {
  uint32_t w, h;
  std::memcpy(&w, &a.w, sizeof w);
  std::memcpy(&h, &a.h, sizeof h);
  uint64_t k = memoMix(std::hash<std::string>()(a.picture), (static_cast<uint64_t>(w) << 32) | h);
  return static_cast<size_t>(memoMix(k, (a.grey ? 2u : 0u) | (a.mirror ? 1u : 0u)));
}

EmojiCache::Sized EmojiCache::get(const std::string& picture, float w, float h, bool grey, bool mirror, bool make) {
  Sized out;
  if (w < 1 || h < 1) return out;
  asked_.picture = picture;
  asked_.w = w;
  asked_.h = h;
  asked_.grey = grey;
  asked_.mirror = mirror;
  // make is not part of the key: only exact results are stored, and those are the same with or
  // without it.
  if (const Sized* known = memo_.find(store_, asked_)) return *known;
  out = find(picture, w, h, grey, mirror, make);
  // Only the exact size is remembered: a stand-in gives way to it when there is time.
  if (out.entry && out.exact) memo_.put(store_, asked_, out);
  return out;
}

EmojiCache::Sized EmojiCache::find(const std::string& picture, float w, float h, bool grey, bool mirror, bool make) {
  Sized out;
  const Size size = nativeSize(picture);
  if (size.w == 0) return out;
  const float sw = static_cast<float>(size.w), sh = static_cast<float>(size.h);
  float k = std::min(w / sw, h / sh);
  // The height is rounded and the width follows from it, so the key needs only the height. A 136 x
  // 128 glyph in a 50 x 50 box has k = 0.368, th = 47 and tw = 50.
  int th = quantize(sh * k);
  int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * sw / sh)));
  out.drawW = static_cast<float>(tw);
  out.drawH = static_cast<float>(th);
  // Built for every emoji every frame: in place, without temporaries.
  std::string family;
  family.reserve(picture.size() + 12);
  family = "emoji\x1f";
  family += picture;
  if (grey) family += "\x1fg";
  if (mirror) family += "\x1fm";
  std::string key;
  key.reserve(family.size() + 8);
  key = family;
  key += '\x1f';
  char digits[12];
  key.append(digits, std::to_chars(digits, digits + sizeof digits, th).ptr);
  out.exact = true;
  if ((out.entry = store_.find(key))) return out;
  // Without make, another size from the same family will do, drawn at the size worked out above.
  // If there is none, the exact one is built after all, so the picture does not stay blank.
  if (!make) {
    out.entry = store_.findFamily(family, tw);
    out.exact = false;
    if (out.entry) return out;
    out.exact = true;
  }
  SDL_Surface* src = native(picture, grey);
  if (!src) return out;
  std::vector<uint32_t> px =
      resampleArgb(static_cast<const uint32_t*>(src->pixels), src->w, src->h, src->pitch / 4, tw, th);
  if (mirror) mirrorArgb(px.data(), tw, th);
  // The surface borrows px instead of copying it, so px must outlive s; freeing s leaves the
  // vector alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), tw, th, 32, tw * 4, SDL_PIXELFORMAT_ARGB8888);
  out.entry = store_.put(key, family, s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace farmisle
