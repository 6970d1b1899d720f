/*
 * Draws one frame of a game into a surface in memory and saves it as a PNG. The software renderer
 * paints straight into that surface, so its pixels can still be read after the renderer is
 * destroyed. Failures return false with a message in error.
 */
#include "app/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/renderer.h"

namespace farmisle {

bool writeScreenshot(SDL_Surface* surface, const std::string& path, std::string& error) {
  // Without alpha the file is smaller, and the frame is opaque anyway.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  if (rgb) SDL_FreeSurface(rgb);
  return ok;
}

bool renderScreenshot(Game& game, const std::string& path, std::string& error) {
  // Only the parts of SDL a software renderer needs: no video, no display.
  if (SDL_Init(0) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  // TTF_Quit runs at the end only if the library was started here, so a caller already using fonts
  // keeps them.
  bool ttfOurs = !TTF_WasInit();
  if (ttfOurs && TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  bool ok = false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
  } else {
    {
      // The inner block ends the Renderer, which holds textures of sdl, before SDL_DestroyRenderer
      // frees them.
      Renderer renderer(sdl, Renderer::Options{true, 0, surface});
      if (renderer.open(error)) {
        renderer.draw(game);
        // Runs draws SDL still has queued, so the surface is complete before it is saved.
        SDL_RenderPresent(sdl);
        ok = true;
      }
    }
    SDL_DestroyRenderer(sdl);
    if (ok) ok = writeScreenshot(surface, path, error);
  }
  if (surface) SDL_FreeSurface(surface);
  if (ttfOurs) TTF_Quit();
  return ok;
}

}  // namespace farmisle
