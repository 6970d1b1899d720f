// A picture of the game's current frame: drawn at 1280x720 by SDL's software renderer into a
// PNG file. Needs no window and no display.
#pragma once

#include <string>

struct SDL_Surface;

namespace farmisle {

class Game;

bool renderScreenshot(Game& game, const std::string& path, std::string& error);
// Writes a 32-bit surface as a PNG (without its alpha: a frame is opaque).
bool writeScreenshot(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace farmisle
