// The island as drawn at 1280x720: every text reads (14 px or more, after fitting its box) on
// the HUD, a construction panel, the shop and the warehouse in both languages; the experience
// bar and the placement grid stand out on the grass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "../world/world_fixture.h"
#include "app/emoji_shapes.h"
#include "app/renderer.h"
#include "app/shape_art.h"
#include "platform/ads/ads_service.h"
#include "support/software_screen.h"
#include "world/dialog_move.h"
#include "world/luoi.h"

using namespace farmisle;
using namespace farmisle::testing;

namespace {

struct ReadyVideo : AdsService {
  void ShowInterstitial() override {}
  void ShowRewardedAd(std::function<void(bool)>) override {}
  bool rewardedAdLoaded() const override { return true; }
};

struct Readability : WorldFixture {
  SoftwareScreen screen;
  ReadyVideo video;

  void TearDown() override {
    if (game) game->close();
    game.reset();
  }
  const Renderer::Stats& draw() { return screen.draw(*game); }
  Color pixel(Vec2 at) { return screen.pixel(static_cast<int>(at.x), static_cast<int>(at.y)); }
  static int apart(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
  Vec2 onScreen(Vec2 world) { return game->camera().worldToScreen(world); }
};

}  // namespace

TEST_F(Readability, EveryTextOnTheFirstScreensIsAtLeast14PxInBothLanguages) {
  struct Screen {
    const char* name;
    std::function<void()> show;
  };
  auto site = [this](float zoom) {
    return [this, zoom] {
      game->setInstance<AdsService>(&video);
      placeAndConfirm(buy(0, 0)->name());
      game->camera().zoom = zoom;
      frames(2);
      ASSERT_TRUE(find("mapCanvas/nhadan00/HouseAdsButton")->shown());
    };
  };
  const Screen screens[] = {
      {"the HUD", [] {}},
      {"a construction panel", site(30)},
      {"a construction panel at the widest zoom", site(14)},
      {"the shop's first tab",
       [this] {
         click("btnShop");
         seconds(0.5);
       }},
      {"the warehouse",
       [this] {
         click("NhaKho");
         seconds(0.5);
       }},
  };
  for (const char* lang : {"en", "vi"})
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " in " + lang);
      device.lang = lang;
      store.deleteAll();
      play(3);
      s.show();
      const Renderer::Stats& st = draw();
      EXPECT_GE(st.smallestText, 14.f) << "\"" << st.smallestTextIs << "\"";
    }
}

// The bar's fill and its border are far from the grass's colour.
TEST_F(Readability, TheExperienceBarStandsOutOnTheGrass) {
  play(3);
  store.setInt(keys::kinhnghiem, 5);
  store.setInt(keys::kinhnghiemmax, 10);
  manager().fillHud();
  // Open grass under the HUD: close in over the starting land (the rest is locked, wooded).
  game->camera().zoom = game->camera().maxZoom;
  game->camera().position = manager().cellCentreWorld(26, 15);
  frames(1);
  draw();
  Node* bar = find("GUI/expBar");
  Rect r = bar->worldRect();
  Color grass = pixel({r.x + r.w / 2, r.y + r.h + 30});
  Color fill = pixel({r.x + r.w * 0.25f, r.y + r.h * 0.7f});
  Color edge = pixel({r.x + r.w * 0.75f, r.y - 2});
  EXPECT_GT(apart(fill, grass), 150);
  EXPECT_GT(apart(edge, grass), 150);
}

// The shop's page dots read on its cream panel: the other pages' dots as well as the current one.
TEST_F(Readability, TheShopsPageDotsShowOnItsPanel) {
  play(3);
  click("btnShop");
  seconds(0.5);
  click("DialogShop/ChonShop0");
  seconds(0.5);
  draw();
  Node* other = find("ShopNhaDan/scrollPages/page1");
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(other->shown());
  Rect r = other->worldRect();
  Color dot = pixel(r.centre()), panel = pixel({r.centre().x, r.y + r.h + 12});
  EXPECT_GT(apart(dot, panel), 60);
}

// While a building is placed, the grid's lines show on grass, a free cell pales and a taken one
// (under a field plot) reddens.
TEST_F(Readability, ThePlacementGridShowsOnGrassAndTellsFreeCellsFromTaken) {
  play(3);
  Manager& m = manager();
  game->camera().position = m.cellCentreWorld(30, 12);
  game->camera().zoom = 48;
  frames(1);
  const Vec2 corner = onScreen(m.cellCornerWorld(36, 12)) + Vec2{2, 0};  // on a line between free cells
  const Vec2 freeCell = onScreen(m.cellCentreWorld(36, 12));
  const Vec2 plot = onScreen(m.cellCentreWorld(26, 12));
  ASSERT_EQ(m.cell(m.myArray, 36, 12), 0);
  ASSERT_NE(m.cell(m.myArray, 26, 12), 0);
  draw();
  const Color lineOff = pixel(corner), freeOff = pixel(freeCell), plotOff = pixel(plot);
  batLuoi(m);
  frames(1);
  draw();
  EXPECT_GT(apart(pixel(corner), lineOff), 60);
  EXPECT_GT(apart(pixel(freeCell), freeOff), 30);
  // The free cell pales, the taken one reddens.
  auto red = [](Color c) { return c.r - (c.g + c.b) / 2; };
  auto redder = [&](Color now, Color before) { return red(now) - red(before); };
  EXPECT_GT(apart(pixel(plot), plotOff), 30);
  EXPECT_GT(redder(pixel(plot), plotOff), redder(pixel(freeCell), freeOff) + 15);
  tatLuoi(m);
}

// A tool or material drawn from primitives is painted as its own figure, never as the plain
// square an unknown shape falls back to: its corners stay clear and it covers a fair part of
// its box.
TEST(ItemPictures, ToolsDrawnFromPrimitivesAreFiguresNotSquares) {
  int drawn = 0;
  for (const auto& tool : shippedContent().oto.data) {
    if (!tool.iconOpen.starts_with("shape:")) continue;
    const std::string name = tool.iconOpen.substr(6);
    SCOPED_TRACE(tool.name);
    ++drawn;
    EXPECT_EQ(ShapeArt::kind(name), ShapeArt::Kind::Painted);
    ShapeImage img = ShapeArt::paint(name, 96, 96, ShapeStyle{});
    int opaque = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) opaque += img.canvas.at(x, y).a > 128;
    int clearCorners = 0;
    for (auto [x, y] : {std::pair{1, 1}, std::pair{94, 1}, std::pair{1, 94}, std::pair{94, 94}})
      clearCorners += img.canvas.at(x, y).a == 0;
    EXPECT_GE(clearCorners, 2);
    EXPECT_GT(opaque, 96 * 96 / 10);
    EXPECT_LT(opaque, 96 * 96 * 8 / 10);
  }
  EXPECT_GE(drawn, 4);  // the rake, the roof tile, the nail and the shovel
}

// Every factory has a map picture of its own; the painted ones are buildings standing in their
// box (clear sky at its top corners, a fair part of it covered), each painted differently, and
// a tap reaches them only where they are seen.
TEST(ItemPictures, EveryFactoryStandsOnTheMapInAPictureOfItsOwn) {
  constexpr int kSize = 96;
  std::map<std::string, std::string> owner;  // picture -> factory
  std::vector<std::pair<std::string, ShapeImage>> painted;
  for (const auto& f : shippedContent().ntm.data) {
    if (f.nha.idNhaMay < 0) continue;
    SCOPED_TRACE(f.name);
    ASSERT_FALSE(f.nha.pictures.empty());
    const std::string& pic = f.nha.pictures.front();
    EXPECT_TRUE(owner.emplace(pic, f.name).second) << pic << " is " << owner[pic] << "'s picture too";
    if (!pic.starts_with("shape:")) continue;
    const std::string name = pic.substr(6);
    EXPECT_EQ(ShapeArt::kind(name), ShapeArt::Kind::Painted);
    ShapeImage img = ShapeArt::paint(name, kSize, kSize, ShapeStyle{});
    int opaque = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) opaque += img.canvas.at(x, y).a > 128;
    EXPECT_EQ(img.canvas.at(1, 1).a, 0);
    EXPECT_EQ(img.canvas.at(kSize - 2, 1).a, 0);
    EXPECT_GT(opaque, kSize * kSize * 3 / 10);
    EmojiShapes shapes;
    EXPECT_TRUE(shapes.covers(pic, {100, 100}, {0.45f, 0.75f}));
    EXPECT_FALSE(shapes.covers(pic, {100, 100}, {0.02f, 0.03f}));
    painted.emplace_back(f.name, std::move(img));
  }
  EXPECT_GE(painted.size(), 10u);
  // Two paintings differ in colour over a good part of the picture.
  for (size_t i = 0; i < painted.size(); ++i)
    for (size_t j = i + 1; j < painted.size(); ++j) {
      int differ = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          Color a = painted[i].second.canvas.at(x, y), b = painted[j].second.canvas.at(x, y);
          differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 90;
        }
      EXPECT_GT(differ, kSize * kSize / 8) << painted[i].first << " and " << painted[j].first << " look alike";
    }
}
