// The texture store's opaque middles: what a picture may copy without blending must be
// opaque to the last pixel, and large where the picture is (a panel), absent where it is not.
#include "app/texture_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/pixel_canvas.h"

using namespace farmisle;

namespace {

struct Store : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<TextureStore> store = std::make_unique<TextureStore>(sdl);
  ~Store() override {
    store.reset();  // its textures go before their renderer
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

}  // namespace

TEST_F(Store, AnOpaqueMiddleIsFoundOnlyWhereEveryPixelIsOpaque) {
  struct Case {
    const char* name;
    int w, h;
    void (*paint)(PixelCanvas&);
    double leastShare;  // of the picture the middle covers at least (0: no middle)
  };
  const Case cases[] = {
      {"rounded panel", 300, 200,
       [](PixelCanvas& c) {
         c.roundRect({2, 2, 296, 196}, 24, {250, 240, 220, 255});
       },
       0.75},
      {"full square", 100, 100,
       [](PixelCanvas& c) {
         c.roundRect({0, 0, 100, 100}, 0, {10, 20, 30, 255});
       },
       0.99},
      {"ring", 200, 200,
       [](PixelCanvas& c) {
         c.polygonOutline({{20, 20}, {180, 20}, {180, 180}, {20, 180}}, 12, {0, 0, 0, 255});
       },
       0},
      {"see-through panel", 300, 200,
       [](PixelCanvas& c) {
         c.roundRect({0, 0, 300, 200}, 10, {0, 0, 0, 128});
       },
       0},
      {"too small", 40, 40,
       [](PixelCanvas& c) {
         c.roundRect({0, 0, 40, 40}, 0, {0, 0, 0, 255});
       },
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PixelCanvas canvas(k.w, k.h);
    k.paint(canvas);
    const TextureStore::Entry* e = store->put(k.name, "", canvas, 0, 0);
    ASSERT_NE(e, nullptr);
    if (k.leastShare == 0) {
      EXPECT_EQ(e->solidW * e->solidH, 0);
      continue;
    }
    EXPECT_GE(static_cast<double>(e->solidW) * e->solidH, k.leastShare * k.w * k.h);
    ASSERT_GE(e->solidX, 0);
    ASSERT_GE(e->solidY, 0);
    ASSERT_LE(e->solidX + e->solidW, k.w);
    ASSERT_LE(e->solidY + e->solidH, k.h);
    int seeThrough = 0;
    for (int y = e->solidY; y < e->solidY + e->solidH; ++y)
      for (int x = e->solidX; x < e->solidX + e->solidW; ++x) seeThrough += canvas.at(x, y).a != 255;
    EXPECT_EQ(seeThrough, 0);
  }
}
