// The painter draws its queue in bands of rows on several threads: the screen must come out
// exactly as the operations applied one after another on one thread, whatever the bands, and
// a picture let go of before the queue is drawn must still be drawn from.
#include "app/screen_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/pixel_blend.h"

using namespace farmisle;

namespace {

// The random test packs its rows without gaps, so kW serves both as the screen's width and as the
// step from one row to the next.
constexpr int kW = 300, kH = 240;

// The pixels lie row after row with w to a row, and shared ownership lets a queue hold on to them
// after the test lets go.
struct Picture {
  int w, h;
  std::shared_ptr<uint32_t[]> px;
};

Picture picture(std::mt19937& rng, int w, int h) {
  Picture p{w, h, std::shared_ptr<uint32_t[]>(new uint32_t[static_cast<size_t>(w) * static_cast<size_t>(h)])};
  for (int i = 0; i < w * h; ++i) {
    const auto pick = rng() % 4;  // clear, opaque and blended pixels, mixed
    // Picks 2 and 3 both take a random alpha, so about half the pixels are blended and a quarter
    // each are clear or opaque.
    const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<uint32_t>(rng() % 256);
    p.px[static_cast<size_t>(i)] = (a << 24) | static_cast<uint32_t>(rng() & 0xFFFFFF);
  }
  return p;
}

}  // namespace

TEST(ScreenPainter, BandsOnSeveralThreadsDrawWhatOneThreadDraws) {
  // The fixed seed gives the same pictures and steps on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<Picture> pictures;
  for (int i = 0; i < 12; ++i)
    pictures.push_back(picture(rng, 3 + static_cast<int>(rng() % 120), 1 + static_cast<int>(rng() % 150)));
  struct Step {
    // Kind 0 blends a picture, 1 copies one and 2 fills with rgb at alpha a; a fill ignores pic.
    int kind, x, y, w, h, pic;
    uint32_t rgb;
    uint8_t a;
  };
  std::vector<Step> steps;
  for (int i = 0; i < 400; ++i) {
    const int pic = static_cast<int>(rng() % pictures.size());
    const Picture& p = pictures[static_cast<size_t>(pic)];
    // The size stays within the picture because drawing starts at its first pixel.
    const int w = 1 + static_cast<int>(rng() % static_cast<uint32_t>(p.w)),
              h = 1 + static_cast<int>(rng() % static_cast<uint32_t>(p.h));
    // The remainder keeps the rectangle on the screen: a width of 100 gives x from 0 to 200, and
    // 200 + 100 is just kW.
    const int x = static_cast<int>(rng() % static_cast<uint32_t>(kW - w + 1)),
              y = static_cast<int>(rng() % static_cast<uint32_t>(kH - h + 1));
    // The fill's alpha runs from 1 to 254, so a fill is neither invisible nor fully opaque.
    steps.push_back({static_cast<int>(rng() % 3), x, y, w, h, pic, static_cast<uint32_t>(rng() & 0xFFFFFF),
                     static_cast<uint8_t>(1 + rng() % 254)});
  }
  std::vector<uint32_t> start(kW * kH);
  for (uint32_t& v : start) v = 0xFF000000u | static_cast<uint32_t>(rng() & 0xFFFFFF);

  // One after another, by hand.
  std::vector<uint32_t> want = start;
  for (const Step& s : steps) {
    const Picture& p = pictures[static_cast<size_t>(s.pic)];
    for (int row = 0; row < s.h; ++row) {
      uint32_t* to = want.data() + (s.y + row) * kW + s.x;
      const uint32_t* from = p.px.get() + row * p.w;
      // Each call here blends a single row, so the expected picture doesn't depend on how
      // blendPicture walks several.
      if (s.kind == 0) blendPicture(to, kW, from, p.w, s.w, 1);
      if (s.kind == 1) std::copy(from, from + s.w, to);
      if (s.kind == 2) blendColourRow(to, s.rgb, s.a, s.w);
    }
  }
  for (int threads : {1, 2, 3, 4}) {
    SCOPED_TRACE(threads);
    std::vector<uint32_t> got = start;
    ScreenPainter painter(threads);
    painter.setScreen(got.data(), kW, kW, kH);
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      const Picture& p = pictures[static_cast<size_t>(s.pic)];
      if (s.kind == 0) painter.blend(s.x, s.y, s.w, s.h, p.px, 0, p.w);
      if (s.kind == 1) painter.copy(s.x, s.y, s.w, s.h, p.px, 0, p.w);
      if (s.kind == 2) painter.fill(s.x, s.y, s.w, s.h, s.rgb, s.a);
      // With 400 steps this finishes after steps 149 and 299, and the call below draws the last
      // 100, which makes the three rounds expected.
      if (i % 150 == 149) painter.finish();  // several rounds, as when SDL draws in between
    }
    painter.finish();
    EXPECT_EQ(painter.rounds(), 3);
    if (threads > 1) {
      EXPECT_GT(painter.splitRounds(), 0);
    }
    EXPECT_TRUE(got == want);
  }
}

TEST(ScreenPainter, APictureLetGoBeforeTheQueueIsDrawnIsStillDrawn) {
  std::mt19937 rng(3);
  std::vector<uint32_t> screen(kW * kH, 0xFF102030u);
  ScreenPainter painter(2);
  painter.setScreen(screen.data(), kW, kW, kH);
  Picture p{200, 200, std::shared_ptr<uint32_t[]>(new uint32_t[200 * 200])};
  std::fill(p.px.get(), p.px.get() + 200 * 200, 0xFFABCDEFu);
  painter.copy(10, 10, 200, 200, p.px, 0, 200);
  // The test holds no reference from here on, so the pixels survive only if the queued copy kept
  // its own.
  p.px.reset();  // the texture store dropped it
  painter.finish();
  // The copy covers 10 to 209 both ways: these are its first and last pixels, then one outside it.
  EXPECT_EQ(screen[static_cast<size_t>(10 * kW + 10)], 0xFFABCDEFu);
  EXPECT_EQ(screen[static_cast<size_t>(209 * kW + 209)], 0xFFABCDEFu);
  EXPECT_EQ(screen[static_cast<size_t>(5 * kW + 5)], 0xFF102030u);
}

TEST(ScreenPainter, APictureOverTheScreensEdgesShowsItsOwnPixelsThereAndNothingBeyond) {
  // A 6 x 4 screen inside a buffer of 8 x 6 whose margin must stay untouched.
  constexpr uint32_t kMargin = 0xFF555555u;
  std::vector<uint32_t> buffer(8 * 6, kMargin);
  std::shared_ptr<uint32_t[]> picture(new uint32_t[10 * 10]);
  // Each pixel stores its own row and column, so a shifted copy shows up as a wrong value.
  for (uint32_t y = 0; y < 10; ++y)
    for (uint32_t x = 0; x < 10; ++x) picture[y * 10 + x] = 0xFF000000u | (y << 8) | x;
  ScreenPainter painter(1);
  painter.setScreen(buffer.data(), 8, 6, 4);
  // The picture passes all four edges. Screen pixel 0,0 must show column 3 of row 2, which is
  // 0xFF000203.
  painter.copy(-3, -2, 10, 10, picture, 0, 10);
  painter.finish();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t got = buffer[static_cast<size_t>(y * 8 + x)];
      if (x < 6 && y < 4)
        EXPECT_EQ(got, picture[static_cast<size_t>((y + 2) * 10 + x + 3)]) << x << "," << y;
      else
        EXPECT_EQ(got, kMargin) << x << "," << y;
    }
}
