#include "app/texture_store.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/pixel_canvas.h"

namespace farmisle {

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
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    bytes_ -= bytesOf(it->second);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  } else if (!family.empty()) {
    families_.emplace(family, key);
  }
  Entry& e = entries_[key];
  e = Entry{t, surface->w, surface->h, offsetX, offsetY, frame_, family};
  bytes_ += bytesOf(e);
  ++made_;
  keepToBudget();
  return &entries_.at(key);
}

const TextureStore::Entry* TextureStore::put(const std::string& key, const std::string& family,
                                             const PixelCanvas& canvas, int offsetX, int offsetY) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(canvas.pixels()), canvas.width(), canvas.height(), 32,
                                         canvas.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  const Entry* e = put(key, family, s, offsetX, offsetY);
  SDL_FreeSurface(s);
  return e;
}

void TextureStore::beginFrame(uint64_t frame, uint64_t maxAge) {
  frame_ = frame;
  made_ = 0;
  if (frame % 120 != 0) return;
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
}

// Over the budget, the least recently used entries go (down to three quarters of it, so the
// sort is not paid for every new texture); what this frame has drawn stays.
void TextureStore::keepToBudget() {
  if (bytes_ <= budget_) return;
  std::vector<std::pair<uint64_t, const std::string*>> byUse;
  byUse.reserve(entries_.size());
  for (auto& [key, e] : entries_)
    if (e.lastUsed < frame_) byUse.emplace_back(e.lastUsed, &key);
  std::sort(byUse.begin(), byUse.end());
  std::vector<std::string> gone;
  size_t bytes = bytes_;
  for (auto& [used, key] : byUse) {
    if (bytes <= budget_ / 4 * 3) break;
    bytes -= bytesOf(entries_.at(*key));
    gone.push_back(*key);
  }
  for (const std::string& key : gone) drop(key);
}

}  // namespace farmisle
