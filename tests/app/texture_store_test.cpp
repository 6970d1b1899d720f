// What the texture store measures of a picture: the box outside which every pixel is
// transparent (so it need not be copied) must be tight and miss nothing, and the opaque middle
// (copied without blending) must be opaque to the last pixel, and large where the picture is
// (a panel), absent where it is not.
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

void roundedPanel(PixelCanvas& c) { c.roundRect({2, 2, 296, 196}, 24, {250, 240, 220, 255}); }
void fullSquare(PixelCanvas& c) { c.roundRect({0, 0, 100, 100}, 0, {10, 20, 30, 255}); }
void ring(PixelCanvas& c) { c.polygonOutline({{20, 20}, {180, 20}, {180, 180}, {20, 180}}, 12, {0, 0, 0, 255}); }
void seeThrough(PixelCanvas& c) { c.roundRect({0, 0, 300, 200}, 10, {0, 0, 0, 128}); }
void small(PixelCanvas& c) { c.roundRect({0, 0, 40, 40}, 0, {0, 0, 0, 255}); }
void margins(PixelCanvas& c) { c.ellipse({20, 5, 80, 90}, {200, 30, 30, 255}); }
void faintPixel(PixelCanvas& c) { c.blend(70, 5, {0, 0, 0, 255}, 0.01f); }
void nothing(PixelCanvas&) {}

}  // namespace

TEST_F(Store, TheVisibleBoxAndTheOpaqueMiddleHoldWhatTheyClaim) {
  struct Case {
    const char* name;
    int w, h;
    void (*paint)(PixelCanvas&);
    double leastShare;  // of the picture the middle covers at least (0: no middle)
  };
  const Case cases[] = {
      {"rounded panel", 300, 200, roundedPanel, 0.75},
      {"full square", 100, 100, fullSquare, 0.99},
      {"ring", 200, 200, ring, 0},
      {"see-through panel", 300, 200, seeThrough, 0},
      {"too small", 40, 40, small, 0},
      {"margins", 120, 100, margins, 0.2},
      {"one faint pixel", 90, 90, faintPixel, 0},
      {"nothing", 60, 60, nothing, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PixelCanvas canvas(k.w, k.h);
    k.paint(canvas);
    const TextureStore::Entry* e = store->put(k.name, "", canvas, 0, 0);
    ASSERT_NE(e, nullptr);
    // Nothing visible outside the box; something visible on each of its edges.
    int outside = 0, seen = 0, top = 0, bottom = 0, left = 0, right = 0;
    const int x1 = e->visibleX + e->visibleW, y1 = e->visibleY + e->visibleH;
    for (int y = 0; y < k.h; ++y)
      for (int x = 0; x < k.w; ++x) {
        if (canvas.at(x, y).a == 0) continue;
        ++seen;
        outside += x < e->visibleX || x >= x1 || y < e->visibleY || y >= y1;
        top += y == e->visibleY;
        bottom += y == y1 - 1;
        left += x == e->visibleX;
        right += x == x1 - 1;
      }
    EXPECT_EQ(outside, 0);
    if (seen == 0)
      EXPECT_EQ(e->visibleW * e->visibleH, 0);
    else
      EXPECT_TRUE(top && bottom && left && right);

    if (k.leastShare == 0) {
      EXPECT_EQ(e->solidW * e->solidH, 0);
      continue;
    }
    EXPECT_GE(static_cast<double>(e->solidW) * e->solidH, k.leastShare * k.w * k.h);
    ASSERT_GE(e->solidX, 0);
    ASSERT_GE(e->solidY, 0);
    ASSERT_LE(e->solidX + e->solidW, k.w);
    ASSERT_LE(e->solidY + e->solidH, k.h);
    int notOpaque = 0;
    for (int y = e->solidY; y < e->solidY + e->solidH; ++y)
      for (int x = e->solidX; x < e->solidX + e->solidW; ++x) notOpaque += canvas.at(x, y).a != 255;
    EXPECT_EQ(notOpaque, 0);
  }
}

// A screen that needs more pictures than the budget holds keeps them while it shows them, and
// what it stopped showing goes, least recently used first.
TEST(TextureStoreBudget, WhatTheLastSecondDrewStaysAndTheOldestGoes) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);  // 16 KB
  {
    TextureStore store(sdl, 4 * 64 * 64 * 4);  // room for four
    uint64_t frame = 1;
    auto drawAll = [&](int from, int to) {  // one frame drawing pictures from..to-1 and a new text
      store.beginFrame(frame++);
      store.put("t" + std::to_string(frame), "t", picture);
      for (int i = from; i < to; ++i)
        if (!store.find("p" + std::to_string(i))) store.put("p" + std::to_string(i), "p", picture);
    };
    for (int f = 0; f < 10; ++f) drawAll(0, 8);  // twice the budget, frame after frame
    EXPECT_EQ(store.madeThisFrame(), 1) << "the screen's pictures were made again";
    // The screen moves on: once the old pictures are a second old, new ones push them out.
    for (int f = 0; f < 70; ++f) drawAll(8, 10);
    drawAll(10, 12);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(store.find("p" + std::to_string(i))) << i;
    for (int i = 8; i < 12; ++i) EXPECT_TRUE(store.find("p" + std::to_string(i))) << i;
  }
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(screen);
}
