/*
 * Turns a string and a style into a texture kept in the shared TextureStore. TextCache::get builds
 * a key from the text and the style and asks the store first; only on a miss does it render with
 * SDL_ttf and hand the surface to the store. Fonts are opened once per size, weight and outline
 * width, and stay open until the cache is destroyed, which must happen before SDL_ttf is shut
 * down.
 */
#include "app/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace farmisle {

TextCache::~TextCache() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool TextCache::open(std::string& error) {
  // Opens both weights at one size as a trial; the two fonts stay in fonts_ for later use.
  if (!font(24, false, 0) || !font(24, true, 0)) {
    error = std::string("cannot open the DejaVu Sans fonts: ") + TTF_GetError();
    return false;
  }
  return true;
}

TTF_Font* TextCache::font(int pixels, bool bold, int outline) {
  // The outline width is part of the key because SDL_ttf sets it on the font itself; a shared font
  // would outline plain text too.
  auto key = std::make_tuple(pixels, bold, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, pixels);
  // A failure is not remembered, so the next call tries the file again.
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

int TextCache::measure(const std::string& text, int pixels, bool bold) {
  TTF_Font* f = font(pixels, bold, 0);
  int w = 0, h = 0;
  // Without a font the width stays 0.
  if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return w;
}

const TextureStore::Entry* TextCache::get(const std::string& text, const TextStyle& st) {
  if (text.empty()) return nullptr;
  // Everything that changes the pixels has to be in the key; a style field left out would return a
  // texture drawn in another style.
  std::string key = "text\x1f" + text + "\x1f" + std::to_string(st.pixels) + "," + std::to_string(st.bold) + "," +
                    std::to_string(st.wrapWidth) + "," + std::to_string(static_cast<int>(st.align)) + "," +
                    std::to_string(st.color.r) + "," + std::to_string(st.color.g) + "," + std::to_string(st.color.b) +
                    "," + std::to_string(st.color.a) + "," + std::to_string(st.outline.r) + "," +
                    std::to_string(st.outline.g) + "," + std::to_string(st.outline.b) + "," +
                    std::to_string(st.outline.a);
  if (const auto* e = store_.find(key)) return e;

  TTF_Font* f = font(st.pixels, st.bold, 0);
  if (!f) return nullptr;
  SDL_Color fg{st.color.r, st.color.g, st.color.b, st.color.a};
  int align = st.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
              : st.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_CENTER;
  auto render = [&](TTF_Font* fnt, SDL_Color c, int wrap) {
    TTF_SetFontWrappedAlign(fnt, align);
    return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(fnt, text.c_str(), c, static_cast<Uint32>(wrap))
                    : TTF_RenderUTF8_Blended(fnt, text.c_str(), c);
  };
  SDL_Surface* inner = render(f, fg, st.wrapWidth);
  if (!inner) return nullptr;
  SDL_Surface* out = inner;
  if (st.outline.a > 0) {
    int o = outlineWidth(st.pixels);
    TTF_Font* of = font(st.pixels, st.bold, o);
    // The outlined copy is drawn first in size, o pixels larger on each side, so its wrap width
    // grows by 2 * o. At 24 pixels o is 2.
    SDL_Surface* back = of ? render(of, {st.outline.r, st.outline.g, st.outline.b, st.outline.a},
                                    st.wrapWidth > 0 ? st.wrapWidth + 2 * o : 0)
                           : nullptr;
    if (back) {
      SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
      // Moves the plain text in by the outline's width, so that it sits centred on its outline.
      SDL_Rect at{o, o, inner->w, inner->h};
      SDL_BlitSurface(inner, nullptr, back, &at);
      SDL_FreeSurface(inner);
      out = back;
    }
  }
  // The store does not take over the surface, so it is freed here even when put fails. The entry
  // may be dropped in a later frame, so callers should ask again rather than keep the pointer.
  const auto* e = store_.put(key, "", out);
  SDL_FreeSurface(out);
  return e;
}

}  // namespace farmisle
