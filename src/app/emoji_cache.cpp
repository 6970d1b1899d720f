#include "app/emoji_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/image_resample.h"
#include "core/content/picture_id.h"

namespace farmisle {

EmojiCache::~EmojiCache() {
  for (auto& [k, s] : native_)
    if (s) SDL_FreeSurface(s);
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

int EmojiCache::quantize(float px) {
  if (px < 64) return std::max(1, static_cast<int>(std::lround(px)));
  if (px < 256) return static_cast<int>(std::lround(px / 2)) * 2;
  return static_cast<int>(std::lround(px / 4)) * 4;
}

SDL_Surface* EmojiCache::native(const std::string& picture, bool grey) {
  std::string key = picture + (grey ? "#g" : "");
  auto it = native_.find(key);
  if (it != native_.end()) return it->second;
  SDL_Surface* out = nullptr;
  if (grey) {
    if (SDL_Surface* base = native(picture, false)) {
      out = SDL_ConvertSurfaceFormat(base, SDL_PIXELFORMAT_ARGB8888, 0);
      if (out)
        greyArgb(static_cast<uint32_t*>(out->pixels),
                 static_cast<size_t>(out->pitch / 4) * static_cast<size_t>(out->h));
    }
  } else if (font_) {
    auto id = parsePictureId(picture);
    if (id && id->kind == PictureId::Kind::emoji) {
      std::string utf8 = emojiUtf8(*id);
      SDL_Surface* s = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
      }
    }
  }
  native_[key] = out;
  return out;
}

EmojiCache::Sized EmojiCache::get(const std::string& picture, float w, float h, bool grey, bool mirror, bool make) {
  Sized out;
  SDL_Surface* src = native(picture, grey);
  if (!src || w < 1 || h < 1) return out;
  float k = std::min(w / static_cast<float>(src->w), h / static_cast<float>(src->h));
  int th = quantize(static_cast<float>(src->h) * k);
  int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * static_cast<float>(src->w) /
                                                    static_cast<float>(src->h))));
  out.drawW = static_cast<float>(tw);
  out.drawH = static_cast<float>(th);
  std::string family = "emoji\x1f" + picture + (grey ? "\x1fg" : "") + (mirror ? "\x1fm" : "");
  std::string key = family + "\x1f" + std::to_string(th);
  if ((out.entry = store_.find(key))) return out;
  if (!make) {
    out.entry = store_.findFamily(family, tw);
    if (out.entry) return out;
  }
  std::vector<uint32_t> px =
      resampleArgb(static_cast<const uint32_t*>(src->pixels), src->w, src->h, src->pitch / 4, tw, th);
  if (mirror) mirrorArgb(px.data(), tw, th);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), tw, th, 32, tw * 4, SDL_PIXELFORMAT_ARGB8888);
  out.entry = store_.put(key, family, s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace farmisle
