/*
 * Draws each frame into a 1280 by 720 surface in memory through SDL's software renderer, so no
 * window is needed. One Screen holds the picture that write saves; with the check on, a second
 * draws the same game whole and the pixels are compared. open must succeed before frame or write,
 * which use the surfaces and renderers it makes.
 */
#include "app/kept_screen.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "app/renderer.h"
#include "app/screenshot.h"

namespace farmisle {

bool KeptScreen::Screen::open(bool keepScreen, std::string& error) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return false;
  }
  Renderer::Options o{true, 0, surface};
  o.keepScreen = keepScreen;
  renderer = std::make_unique<Renderer>(sdl, o);
  return renderer->open(error);
}

// Taken down in reverse order: the Renderer was built on sdl, and sdl draws into surface. The null
// tests allow a screen that opened halfway or not at all.
void KeptScreen::Screen::close() {
  renderer.reset();
  if (sdl) SDL_DestroyRenderer(sdl);
  if (surface) SDL_FreeSurface(surface);
  sdl = nullptr;
  surface = nullptr;
}

KeptScreen::KeptScreen(bool keepScreen, bool check) : keepScreen_(keepScreen), check_(check) {}

KeptScreen::~KeptScreen() {
  // Both screens go before SDL shuts down, as their renderers and surfaces are SDL's.
  kept_.close();
  whole_.close();
  TTF_Quit();
  SDL_Quit();
}

bool KeptScreen::open(std::string& error) {
  // With 0 SDL starts no subsystem, so no display is asked for.
  if (SDL_Init(0) != 0 || (!TTF_WasInit() && TTF_Init() != 0)) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  return kept_.open(keepScreen_, error) && (!check_ || whole_.open(false, error));
}

void KeptScreen::frame(Game& game) {
  ++frames_;
  kept_.renderer->draw(game);
  SDL_RenderPresent(kept_.sdl);
  // Once a difference is found the second screen is no longer drawn, and the first finding stands.
  if (!check_ || !difference_.empty()) return;
  // The whole frames are drawn every frame too: where the cached floor lies depends on the
  // frames a renderer saw. Comparing every third is enough: a stale pixel stays until something
  // draws over it.
  whole_.renderer->draw(game);
  SDL_RenderPresent(whole_.sdl);
  if (frames_ % 3 != 0) return;
  const auto* a = static_cast<const uint32_t*>(kept_.surface->pixels);
  const auto* b = static_cast<const uint32_t*>(whole_.surface->pixels);
  // The pitch is in bytes and a pixel takes 4. Both surfaces are made with the same size and
  // format, so one stride serves both.
  const int stride = kept_.surface->pitch / 4;
  for (int y = 0; y < kept_.surface->h; ++y)
    for (int x = 0; x < kept_.surface->w; ++x) {
      // The mask drops the alpha byte, so only colour counts as a difference.
      const uint32_t p = a[y * stride + x] & 0xFFFFFF, q = b[y * stride + x] & 0xFFFFFF;
      if (p == q) continue;
      char text[160];
      std::snprintf(text, sizeof text, "frame %llu: the kept screen has %06X at (%d, %d) where a whole frame has %06X",
                    static_cast<unsigned long long>(frames_), p, x, y, q);
      difference_ = text;
      // Both pictures, to look at.
      std::string ignored;
      writeScreenshot(kept_.surface, "kept_screen_difference_kept.png", ignored);
      writeScreenshot(whole_.surface, "kept_screen_difference_whole.png", ignored);
      return;
    }
}

bool KeptScreen::write(const std::string& path, std::string& error) const {
  return writeScreenshot(kept_.surface, path, error);
}

}  // namespace farmisle
