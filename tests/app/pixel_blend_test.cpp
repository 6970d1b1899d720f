// The software renderer's own row blends must give what SDL's software renderer gives, bit for
// bit, so a frame looks the same whichever of the two drew a picture: checked against SDL for
// every alpha, every source and every screen value of a channel (rows of every length
// remainder, short rows and odd offsets, so the loops of eight, four and one pixel all run).
#include "app/pixel_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace farmisle;

namespace {

struct Screen {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ~Screen() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  uint32_t* row(int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
  }
  // Every pixel of row y the same screen colour, a different one per row and per round.
  void fill(int round) {
    for (int y = 0; y < 256; ++y) {
      const uint32_t v = static_cast<uint32_t>((y + round) & 255);
      const uint32_t p = (((v * 7) & 255) << 24) | (v << 16) | ((255 - v) << 8) | ((v * 3 + round) & 255);
      for (int x = 0; x < 256; ++x) row(y)[x] = p;
    }
  }
  std::vector<uint32_t> copy() {
    std::vector<uint32_t> px;
    for (int y = 0; y < 256; ++y) px.insert(px.end(), row(y), row(y) + 256);
    return px;
  }
};

// Reports the first pixel that differs.
void expectSame(const std::vector<uint32_t>& want, const std::vector<uint32_t>& got, int round) {
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i]) {
      ADD_FAILURE() << "round " << round << " pixel " << i % 256 << "," << i / 256 << ": SDL " << std::hex << want[i]
                    << ", ours " << got[i];
      return;
    }
}

}  // namespace

TEST(PixelBlend, APictureBlendsAsSdlBlendsIt) {
  Screen screen;
  // Pixel (x, y): alpha x, channels made from y, so every alpha meets every source value.
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  std::vector<uint32_t> src(256 * 256);
  for (uint32_t y = 0; y < 256; ++y)
    for (uint32_t x = 0; x < 256; ++x) src[y * 256 + x] = (x << 24) | ((y / 2) << 16) | ((255 - y) << 8) | y;
  for (int y = 0; y < 256; ++y)
    std::memcpy(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch, src.data() + y * 256, 256 * 4);
  // Made as the renderer's pictures are made.
  SDL_Texture* t = SDL_CreateTextureFromSurface(screen.sdl, pic);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  for (int round = 0; round < 256; ++round) {
    // Offsets and lengths of every remainder, then short rows.
    const int x0 = round % 4, n = round < 200 ? 256 - x0 - round % 3 : round - 199;
    screen.fill(round);
    SDL_Rect from{x0, 0, n, 256}, to{x0, 0, n, 256};
    SDL_RenderCopy(screen.sdl, t, &from, &to);
    SDL_RenderPresent(screen.sdl);
    std::vector<uint32_t> bySdl = screen.copy();
    screen.fill(round);
    blendPicture(screen.row(0) + x0, screen.surface->pitch / 4, src.data() + x0, 256, n, 256);
    expectSame(bySdl, screen.copy(), round);
    if (HasFailure()) break;
  }
  SDL_DestroyTexture(t);
  SDL_FreeSurface(pic);
}

TEST(PixelBlend, AColourAtOneAlphaBlendsAsSdlBlendsATranslucentFill) {
  Screen screen;
  for (int a = 1; a < 255; ++a) {
    const uint32_t rgb = (static_cast<uint32_t>(a * 5 % 256) << 16) | (static_cast<uint32_t>(255 - a) << 8) |
                         static_cast<uint32_t>(a * 11 % 256);
    // The renderer's translucent fill with SDL: an opaque tile of the colour copied one to one
    // at the fill's alpha.
    SDL_Texture* tile = SDL_CreateTexture(screen.sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 256, 256);
    std::vector<uint32_t> colour(256 * 256, rgb);
    SDL_UpdateTexture(tile, nullptr, colour.data(), 256 * 4);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tile, static_cast<uint8_t>(a));
    const int x0 = a % 4, n = 256 - x0 - a % 3;
    screen.fill(a);
    SDL_Rect from{0, 0, n, 256}, to{x0, 0, n, 256};
    SDL_RenderCopy(screen.sdl, tile, &from, &to);
    SDL_RenderPresent(screen.sdl);
    std::vector<uint32_t> bySdl = screen.copy();
    SDL_DestroyTexture(tile);
    screen.fill(a);
    for (int y = 0; y < 256; ++y) blendColourRow(screen.row(y) + x0, rgb, static_cast<uint8_t>(a), n);
    expectSame(bySdl, screen.copy(), a);
    if (HasFailure()) break;
  }
}
