/*
 * Keeps finished pictures under string keys and hands out pointers to its entries, which stay
 * valid until the entry is dropped. A put measures the picture, stores it as an SDL texture or as
 * plain pixels, adds its size to a running byte count and then trims the store to its budget.
 * Lookups stamp an entry with the current frame, and both ways of dropping, by age and by budget,
 * go by that stamp. So beginFrame must be called with a rising frame number for anything to grow
 * old.
 */
#include "app/texture_store.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/pixel_canvas.h"

namespace farmisle {

// Only the SDL textures need freeing by hand; kept pixels go with their last shared_ptr holder.
// The renderer is not owned.
TextureStore::~TextureStore() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextureStore::Entry* TextureStore::find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

// With widths 40 and 64 stored, asking for 50 gives 40 (10 away against 14). On a tie the first
// one met stays, and only the chosen entry is marked as used.
const TextureStore::Entry* TextureStore::findFamily(const std::string& family, int w) {
  Entry* best = nullptr;
  auto [b, e] = families_.equal_range(family);
  for (auto it = b; it != e; ++it) {
    auto found = entries_.find(it->second);
    if (found == entries_.end()) continue;
    if (!best || std::abs(found->second.w - w) < std::abs(best->w - w)) best = &found->second;
  }
  if (best) best->lastUsed = frame_;
  return best;
}

const TextureStore::Entry* TextureStore::put(const std::string& key, const std::string& family, SDL_Surface* surface,
                                             int offsetX, int offsetY) {
  if (!surface) return nullptr;
  // With its pixels kept, a picture gets an SDL texture only if SDL is ever asked to draw it.
  SDL_Texture* t = keepPixels_ ? nullptr : makeTexture(surface);
  if (!t && !keepPixels_) return nullptr;
  // A key already present is overwritten in place: its old bytes and texture go first, and it is
  // not added to its family again, so drop has just one pair to remove.
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    bytes_ -= bytesOf(it->second);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  } else if (!family.empty()) {
    families_.emplace(family, key);
  }
  Entry& e = entries_[key];
  // Assigning into the map's node keeps earlier pointers to this entry valid, so drops_ need not
  // rise; the new serial tells that the picture changed. The visible box starts as the whole
  // surface, which stands if measure cannot read the format.
  e = Entry{t, surface->w, surface->h, offsetX, offsetY, 0, 0, surface->w, surface->h, 0, 0, 0, 0, frame_, family, {}};
  e.serial = ++serials_;
  measure(surface, e);
  if (keepPixels_) {
    keepPixelsOf(surface, e);
    // Falls back to a texture when the pixels could not be copied.
    if (!e.pixels) e.texture = makeTexture(surface);
  }
  // Counted only now, because bytesOf depends on which copies the entry ended up with.
  bytes_ += bytesOf(e);
  ++made_;
  keepToBudget();
  // The new entry carries the current frame's stamp, so the trimming above cannot have dropped it.
  return &entries_.at(key);
}

const TextureStore::Entry* TextureStore::put(const std::string& key, const std::string& family,
                                             const PixelCanvas& canvas, int offsetX, int offsetY) {
  // The surface borrows the canvas's memory; put copies or uploads it before returning, so freeing
  // the surface leaves the canvas untouched.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(canvas.pixels()), canvas.width(), canvas.height(), 32,
                                         canvas.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  const Entry* e = put(key, family, s, offsetX, offsetY);
  SDL_FreeSurface(s);
  return e;
}

// The box of the visible pixels (edges moved in past rows and columns of alpha 0: an emoji's or
// a text's margins) and the largest fully opaque rectangle around the picture's centre, made
// of each row's opaque run through the centre column (a panel's face inside its rounded
// corners, an emoji's body).
void TextureStore::measure(SDL_Surface* surface, Entry& e) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 || surface->h <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const int w = surface->w, h = surface->h, cx = w / 2, cy = h / 2;
  auto alpha = [&](int x, int y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    return row[x] >> 24;
  };
  auto opaque = [&](int x, int y) { return alpha(x, y) == 0xFF; };
  auto clearRow = [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      if (alpha(x, y)) return false;
    return true;
  };
  auto clearColumn = [&](int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      if (alpha(x, y)) return false;
    return true;
  };
  // Columns are tested only within the rows left over. A fully transparent picture ends with both
  // sizes 0.
  int vx0 = 0, vy0 = 0, vx1 = w, vy1 = h;
  while (vy0 < vy1 && clearRow(vy0, 0, w)) ++vy0;
  while (vy1 > vy0 && clearRow(vy1 - 1, 0, w)) --vy1;
  while (vx0 < vx1 && clearColumn(vx0, vy0, vy1)) ++vx0;
  while (vx1 > vx0 && clearColumn(vx1 - 1, vy0, vy1)) --vx1;
  e.visibleX = vx0;
  e.visibleY = vy0;
  e.visibleW = vx1 - vx0;
  e.visibleH = vy1 - vy0;
  constexpr int kLeast = 48 * 48;  // smaller opaque parts are not worth the extra copies
  if (w * h >= kLeast && opaque(cx, cy)) {
    // Each row's opaque run through the centre column, from the centre row up and down.
    std::vector<int> left(static_cast<size_t>(h)), right(static_cast<size_t>(h));
    // Stopping at the first non-opaque pixel of the centre column means each row from top to
    // bottom has a run containing cx, so any shared run is at least one pixel wide.
    int top = cy, bottom = cy;
    while (top > 0 && opaque(cx, top - 1)) --top;
    while (bottom + 1 < h && opaque(cx, bottom + 1)) ++bottom;
    for (int y = top; y <= bottom; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
      int l = cx, r = cx;
      while (l > 0 && (row[l - 1] >> 24) == 0xFF) --l;
      while (r + 1 < w && (row[r + 1] >> 24) == 0xFF) ++r;
      left[static_cast<size_t>(y)] = l;
      right[static_cast<size_t>(y)] = r;
    }
    // Rows t..b share the narrowest of their runs: the widest area over every t above the
    // centre and b below it.
    long best = 0;
    // Runs 10..89 and 20..79 share 20..79, 60 wide, so the two rows give an area of 120. lUp and
    // rUp carry the narrowing from the centre up to t, and each t then widens downwards from
    // copies of them.
    int lUp = 0, rUp = w;
    for (int t = cy; t >= top; --t) {
      lUp = std::max(lUp, left[static_cast<size_t>(t)]);
      rUp = std::min(rUp, right[static_cast<size_t>(t)]);
      int l = lUp, r = rUp;
      for (int b = cy; b <= bottom; ++b) {
        l = std::max(l, left[static_cast<size_t>(b)]);
        r = std::min(r, right[static_cast<size_t>(b)]);
        long area = static_cast<long>(r - l + 1) * (b - t + 1);
        if (area > best) {
          best = area;
          e.solidX = l;
          e.solidY = t;
          e.solidW = r - l + 1;
          e.solidH = b - t + 1;
        }
      }
    }
    if (best < kLeast) e.solidW = e.solidH = 0;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

SDL_Texture* TextureStore::makeTexture(SDL_Surface* surface) const {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// A picture with both copies counts twice: 100 x 50 goes from 20000 to 40000 bytes. The budget is
// not checked here but at the next put.
SDL_Texture* TextureStore::texture(const Entry& e) {
  if (e.texture || !e.pixels) return e.texture;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(e.pixels.get()), e.w, e.h, 32, e.w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  e.texture = makeTexture(s);
  SDL_FreeSurface(s);
  if (e.texture) bytes_ += static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
  return e.texture;
}

// Rows are copied one by one since the surface's pitch may exceed w * 4, while the kept pixels are
// packed. On failure e.pixels stays null.
void TextureStore::keepPixelsOf(SDL_Surface* surface, Entry& e) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  if (!SDL_MUSTLOCK(argb) || SDL_LockSurface(argb) == 0) {
    std::shared_ptr<uint32_t[]> px(new uint32_t[static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h)]);
    for (int y = 0; y < argb->h; ++y)
      std::memcpy(px.get() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                  static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                  static_cast<size_t>(argb->w) * 4);
    e.pixels = std::move(px);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  }
  if (argb != surface) SDL_FreeSurface(argb);
}

void TextureStore::beginFrame(uint64_t frame, uint64_t maxAge) {
  frame_ = frame;
  made_ = 0;
  // An entry last used at frame 100 with maxAge 600 is too old from 701 and goes at 720, the next
  // multiple of 120.
  if (frame % 120 != 0) return;
  // Keys are collected first, as drop erases from the map being walked.
  std::vector<std::string> old;
  for (auto& [key, e] : entries_)
    if (frame > e.lastUsed + maxAge) old.push_back(key);
  for (const std::string& key : old) drop(key);
}

void TextureStore::drop(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (!it->second.family.empty()) {
    auto [b, en] = families_.equal_range(it->second.family);
    for (auto f = b; f != en; ++f)
      if (f->second == key) {
        families_.erase(f);
        break;
      }
  }
  bytes_ -= bytesOf(it->second);
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
  // Tells holders of entry pointers, such as StoreMemo, to forget them.
  ++drops_;
}

// Over the budget, the least recently used entries go (down to three quarters of it, so the
// sort is not paid for every new texture); what this frame has drawn stays.
void TextureStore::keepToBudget() {
  if (bytes_ <= budget_) return;
  std::vector<std::pair<uint64_t, const std::string*>> byUse;
  byUse.reserve(entries_.size());
  for (auto& [key, e] : entries_)
    if (e.lastUsed + kRecentFrames < frame_) byUse.emplace_back(e.lastUsed, &key);
  std::sort(byUse.begin(), byUse.end());
  // Copies of the keys, because byUse points at strings inside the map that drop destroys.
  std::vector<std::string> gone;
  size_t bytes = bytes_;
  for (auto& [used, key] : byUse) {
    // With a 12 MiB budget, dropping stops once 9 MiB or less remain, or when no older entries are
    // left.
    if (bytes <= budget_ / 4 * 3) break;
    bytes -= bytesOf(entries_.at(*key));
    gone.push_back(*key);
  }
  for (const std::string& key : gone) drop(key);
}

}  // namespace farmisle
