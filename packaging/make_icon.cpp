// Draws the game's icon at the sizes a desktop asks for: the title island on a rounded square
// of sea, with a palm tree on it, painted by the game's own shapes and emoji font.
// Usage: farmisle_icon DIR  (writes DIR/64.png, DIR/128.png and DIR/256.png)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/emoji_cache.h"
#include "app/image_resample.h"
#include "app/pixel_canvas.h"
#include "app/shape_art.h"

using namespace farmisle;

namespace {

// The emoji's pixels, straight-alpha ARGB, fitted into `size` x `size`.
std::vector<uint32_t> emoji(TTF_Font* font, const char* utf8, int size, int& w, int& h) {
  // An empty result stands for failure, and `w` and `h` are then left as the caller had them.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return {};
  // The longer side becomes `size` and the other keeps the ratio: a 136x128 glyph fitted into 128
  // comes out 128x120. The floor of 1 below keeps a very thin glyph from rounding to nothing.
  const float k = static_cast<float>(size) / static_cast<float>(std::max(argb->w, argb->h));
  w = std::max(1, static_cast<int>(static_cast<float>(argb->w) * k + 0.5f));
  h = std::max(1, static_cast<int>(static_cast<float>(argb->h) * k + 0.5f));
  // SDL gives the pitch in bytes; divided by 4 it is the row length in pixels, padding included.
  auto out = resampleArgb(static_cast<const uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4, w, h);
  SDL_FreeSurface(argb);
  return out;
}

// `px` holds `w` x `h` pixels row by row, and `x0`, `y0` is where its top left corner lands. Alpha
// is passed as the blend weight and the colour itself is made opaque.
void stamp(PixelCanvas& c, const std::vector<uint32_t>& px, int w, int h, int x0, int y0) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      Color col{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
      float a = static_cast<float>(p >> 24) / 255.f;
      if (a > 0) c.blend(x0 + x, y0 + y, col, a);
    }
  }
}

// Sizes and positions are fractions of `n`, so every icon size shares one layout. Later shapes
// cover earlier ones: sea, island, palm, crop.
bool drawIcon(TTF_Font* font, int n, const std::string& file) {
  const float s = static_cast<float>(n);
  PixelCanvas c(n, n);
  // Sea: a rounded square, lighter towards the top.
  const Rect square{s * 0.03f, s * 0.03f, s * 0.94f, s * 0.94f};
  const float corner = s * 0.2f;
  c.fill(
      square, [&](Vec2 p) { return PixelCanvas::sdRoundRect(p, square, corner); },
      [&](Vec2 p) {
        // The mixing factor runs from 0 at the square's top edge to 1 at its bottom.
        return mix(Color{96, 196, 232, 255}, Color{30, 120, 196, 255}, (p.y - square.y) / square.h);
      });
  // The island, as on the title screen.
  ShapeStyle grass;
  grass.tint = {120, 196, 80, 255};
  // Scale is 1 for the 256 icon and 0.25 for the 64 one.
  grass.scale = s / 256.f;
  const int iw = static_cast<int>(s * 0.84f), ih = static_cast<int>(s * 0.46f);
  ShapeImage island = ShapeArt::paint("island", iw, ih, grass);
  // The painted canvas can start away from the `iw` x `ih` box, so its offsets are taken off. At
  // 256 the box is 215x117 with its corner at (20, 117).
  const int ix = (n - iw) / 2 - island.offsetX, iy = static_cast<int>(s * 0.46f) - island.offsetY;
  for (int y = 0; y < island.canvas.height(); ++y) {
    for (int x = 0; x < island.canvas.width(); ++x) {
      Color p = island.canvas.at(x, y);
      if (p.a) c.blend(ix + x, iy + y, {p.r, p.g, p.b, 255}, static_cast<float>(p.a) / 255.f);
    }
  }
  // A palm tree and a field's crop standing on the grass.
  int w = 0, h = 0;
  auto palm = emoji(font, "\U0001F334", static_cast<int>(s * 0.5f), w, h);
  if (palm.empty()) return false;
  // Stamped before the next `emoji` call, which overwrites `w` and `h`. At 256 a palm 128 wide
  // starts at x = 128 - 64 - 20 = 44.
  stamp(c, palm, w, h, static_cast<int>(s * 0.5f) - w / 2 - static_cast<int>(s * 0.08f), static_cast<int>(s * 0.22f));
  auto corn = emoji(font, "\U0001F33D", static_cast<int>(s * 0.22f), w, h);
  if (corn.empty()) return false;
  stamp(c, corn, w, h, static_cast<int>(s * 0.56f), static_cast<int>(s * 0.5f));

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return false;
  // Copied row by row, because the surface's pitch may be longer than the canvas's `n` * 4 bytes.
  for (int y = 0; y < n; ++y) {
    std::memcpy(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * static_cast<size_t>(out->pitch),
                c.pixels() + static_cast<size_t>(y) * static_cast<size_t>(n), static_cast<size_t>(n) * 4);
  }
  bool ok = IMG_SavePNG(out, file.c_str()) == 0;
  SDL_FreeSurface(out);
  return ok;
}

}  // namespace

// Exit code 2 means wrong usage, 1 a failed start or at least one icon not written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: farmisle_icon DIR\n");
    return 2;
  }
  // No SDL subsystem is asked for: drawing into memory needs no window or display.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "farmisle_icon: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(EmojiCache::kFont, EmojiCache::kFontSize);
  if (!font) {
    std::fprintf(stderr, "farmisle_icon: cannot open %s: %s\n", EmojiCache::kFont, TTF_GetError());
    return 1;
  }
  int rc = 0;
  for (int n : {64, 128, 256}) {
    const std::string file = std::string(argv[1]) + "/" + std::to_string(n) + ".png";
    // A size that fails is reported and the remaining ones are still tried.
    if (!drawIcon(font, n, file)) {
      std::fprintf(stderr, "farmisle_icon: cannot draw %s: %s\n", file.c_str(), SDL_GetError());
      rc = 1;
    }
  }
  // The font has to be closed while SDL_ttf is still running.
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return rc;
}
