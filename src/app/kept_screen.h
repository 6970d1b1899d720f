// The headless game's screen kept between frames as the window keeps it: drawn after every
// frame by a renderer that draws again only what changed, so a `shot` writes what a player
// would see there (FARMISLE_KEPT_SHOTS=1; with FARMISLE_FULL_REDRAW=1 every frame is drawn
// whole, to compare the pictures). With `check` a second renderer draws every frame whole
// beside it, and the first frame on which the two screens differ by a pixel is told (with both
// pictures written as kept_screen_difference_{kept,whole}.png).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace farmisle {

class Game;
class Renderer;

class KeptScreen {
 public:
  KeptScreen(bool keepScreen, bool check);
  ~KeptScreen();
  KeptScreen(const KeptScreen&) = delete;
  KeptScreen& operator=(const KeptScreen&) = delete;

  bool open(std::string& error);
  // Draws the game's frame (and checks it).
  void frame(Game& game);
  // The picture on the kept screen, as a PNG.
  bool write(const std::string& path, std::string& error) const;
  // The first difference the check found ("" while none).
  const std::string& difference() const { return difference_; }

 private:
  struct Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool open(bool keepScreen, std::string& error);
    void close();
  };
  bool keepScreen_, check_;
  Screen kept_, whole_;
  uint64_t frames_ = 0;
  std::string difference_;
};

}  // namespace farmisle
