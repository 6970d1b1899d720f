// A screen for tests that look at pixels: SDL's software renderer drawing into a surface of
// w x h pixels, with the game's Renderer on it.
//
//   SoftwareScreen screen;          // SDL and SDL_ttf started, 1280x720
//   screen.draw(game);
//   Color c = screen.pixel(10, 20);
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/renderer.h"
#include "platform/game.h"

namespace farmisle::testing {

class SoftwareScreen {
 public:
  SoftwareScreen() {
    EXPECT_EQ(SDL_Init(0), 0);
    EXPECT_EQ(TTF_Init(), 0);
    open(1280, 720);
  }
  ~SoftwareScreen() {
    release();
    TTF_Quit();
    SDL_Quit();
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  // A new surface (and renderer) of w x h pixels; without `keep` every frame is drawn whole.
  void open(int w, int h, bool keep = true) {
    release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    Renderer::Options o{true, 0, surface};
    o.keepScreen = keep;
    renderer = std::make_unique<Renderer>(sdl, o);
    std::string error;
    EXPECT_TRUE(renderer->open(error)) << error;
  }
  const Renderer::Stats& draw(Game& game) {
    renderer->draw(game);
    SDL_RenderPresent(sdl);
    return renderer->stats();
  }
  Color pixel(int x, int y) const {
    uint32_t p = static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;

 private:
  void release() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    sdl = nullptr;
    surface = nullptr;
  }
};

}  // namespace farmisle::testing
