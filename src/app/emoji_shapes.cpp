/*
 * Decides whether a point in a picture's box hits the drawn outline or just the empty space around
 * it. covers strips the id's suffix, gets an alpha mask from mask and samples it near the point.
 * Masks are made on first use from the font or the building painter and kept by id, and a picture
 * without a mask counts as hit everywhere.
 */
#include "app/emoji_shapes.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "app/building_art.h"
#include "app/emoji_cache.h"
#include "app/shape_art.h"
#include "core/content/picture_id.h"

namespace farmisle {

EmojiShapes::~EmojiShapes() {
  // The font must be closed before TTF_Quit, which is called only if the start here succeeded.
  if (font_) TTF_CloseFont(font_);
  if (ttfOurs_) TTF_Quit();
}

const EmojiShapes::Mask& EmojiShapes::mask(const std::string& picture) {
  auto it = masks_.find(picture);
  if (it != masks_.end()) return it->second;
  // The entry is made before anything can fail, so a failed picture keeps its empty mask and is
  // not tried again.
  Mask& m = masks_[picture];
  if (!opened_) {
    opened_ = true;
    // SDL_ttf counts its starts, so the renderer's own start and stop leave this one alone.
    ttfOurs_ = TTF_Init() == 0;
    if (ttfOurs_) font_ = TTF_OpenFont(EmojiCache::kFont, EmojiCache::kFontSize);
  }
  auto id = parsePictureId(picture);
  if (id && id->kind == PictureId::Kind::shape) {
    // A painted building: its alpha at about the glyphs' size.
    if (!BuildingArt::has(id->shape)) return m;
    ShapeImage img = ShapeArt::paint(id->shape, kPaintedSize, kPaintedSize, {});
    m.w = img.canvas.width();
    m.h = img.canvas.height();
    m.alpha.resize(static_cast<size_t>(m.w) * static_cast<size_t>(m.h));
    for (size_t k = 0; k < m.alpha.size(); ++k) m.alpha[k] = static_cast<uint8_t>(img.canvas.pixels()[k] >> 24);
    return m;
  }
  if (!font_ || !id || id->kind != PictureId::Kind::emoji) return m;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font_, emojiUtf8(*id).c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!argb) return m;
  m.w = argb->w;
  m.h = argb->h;
  m.alpha.resize(static_cast<size_t>(m.w) * static_cast<size_t>(m.h));
  for (int y = 0; y < m.h; ++y) {
    // Rows are found through the pitch, as SDL may pad them, while the mask is packed at m.w bytes
    // a row.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < m.w; ++x) m.alpha[static_cast<size_t>(y * m.w + x)] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_FreeSurface(argb);
  return m;
}

// at is given as fractions of the box, from 0 to 1 on each axis.
bool EmojiShapes::covers(const std::string& picture, Vec2 box, Vec2 at) {
  const std::string base = picture.substr(0, picture.find('#'));  // "#grey" draws the same outline
  if (!base.starts_with("emoji:") && !(base.starts_with("shape:") && BuildingArt::has(base.substr(6)))) return true;
  const Mask& m = mask(base);
  if (m.w == 0 || box.x <= 0 || box.y <= 0) return true;
  // The glyph fitted into the box, aspect kept, centred; `at` in glyph pixels.
  float k = std::min(box.x / static_cast<float>(m.w), box.y / static_cast<float>(m.h));
  // A 136 x 128 glyph in a 272 x 128 box has k = 1 and a margin of 68 on each side, so at.x = 0.25
  // falls on glyph column 0 and 0.5 on column 68.
  float gx = (at.x * box.x - (box.x - static_cast<float>(m.w) * k) / 2) / k;
  float gy = (at.y * box.y - (box.y - static_cast<float>(m.h) * k) / 2) / k;
  // A finger a few glyph pixels off the outline still counts.
  auto seen = [&m](float x, float y) {
    // Checked before the cast to int, which would round -0.5 to 0 and count a point outside as
    // inside.
    if (x < 0 || y < 0 || x >= static_cast<float>(m.w) || y >= static_cast<float>(m.h)) return false;
    return m.alpha[static_cast<size_t>(static_cast<int>(y) * m.w + static_cast<int>(x))] >= kSeen;
  };
  // The reach is in glyph pixels, so on the screen it grows and shrinks with k.
  const float r = kReach;
  return seen(gx, gy) || seen(gx - r, gy) || seen(gx + r, gy) || seen(gx, gy - r) || seen(gx, gy + r);
}

}  // namespace farmisle
