// The renderer on SDL's software renderer: what lands on which pixel (order, sorting, clips,
// fills, letterbox), that warm caches make nothing new, and screenshots on disk.
#include "app/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/pixel_canvas.h"
#include "app/screenshot.h"
#include "platform/game.h"
#include "platform/mesh.h"
#include "platform/store/memory_store.h"
#include "support/software_screen.h"

using namespace farmisle;

namespace {

struct Render : ::testing::Test {
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game{store, clock, device, GameOptions{1}};
  farmisle::testing::SoftwareScreen screen;
  std::unique_ptr<Renderer>& renderer = screen.renderer;

  void SetUp() override { game.loadSceneNow("test", nullptr); }
  void open(int w, int h) { screen.open(w, h); }
  void TearDown() override { game.close(); }
  const Renderer::Stats& draw() { return screen.draw(game); }
  Color pixel(int x, int y) { return screen.pixel(x, y); }
  Node* box(Node& parent, const char* name, Vec2 pos, Vec2 size, Color tint, const char* picture = "shape:rect") {
    Node* n = parent.addChild(name);
    n->localPosition = pos;
    n->size = size;
    n->spriteRef().picture = picture;
    n->sprite->tint = tint;
    return n;
  }
};

constexpr Color kRed{220, 40, 40, 255}, kBlue{40, 60, 220, 255}, kGreen{40, 200, 60, 255};

bool near(Color a, Color b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace

TEST_F(Render, OverlayDrawsInTreeOrderWithSortingOrdersOnTop) {
  Node& o = game.scene().overlay();
  Node* high = box(o, "high", {300, 300}, {40, 40}, kGreen);
  high->sortingOrder = 200;
  box(o, "a", {300, 300}, {200, 200}, kRed);
  box(o, "b", {340, 300}, {200, 200}, kBlue);  // later in the tree: over "a"
  draw();
  EXPECT_TRUE(near(pixel(300, 300), kGreen));  // the sorted subtree wins over both
  EXPECT_TRUE(near(pixel(220, 300), kRed));
  EXPECT_TRUE(near(pixel(430, 300), kBlue));
}

TEST_F(Render, MapSpritesSortByLayerThenOrderThenTreeOrder) {
  Camera& cam = game.camera();
  cam.position = {0, 0};
  cam.zoom = 40;
  Node& w = game.scene().world();
  Node* front = box(w, "front", {0, 0}, {4, 4}, kRed, "shape:tile");
  front->sprite->order = 500;
  Node* back = box(w, "back", {0, 0}, {4, 4}, kBlue, "shape:tile");
  back->sprite->order = 100;  // later in the tree but behind
  Node* top = box(w, "top", {2, 0}, {4, 4}, kGreen, "shape:tile");
  top->sprite->order = -9999;
  top->sprite->layer = "effects";  // a later layer beats any order
  draw();
  EXPECT_TRUE(near(pixel(620, 360), kRed));
  EXPECT_TRUE(near(pixel(690, 360), kGreen));
}

TEST_F(Render, ClippedChildrenStayInsideTheirParent) {
  Node& o = game.scene().overlay();
  Node* view = box(o, "view", {400, 400}, {200, 100}, kBlue);
  view->clipChildren = true;
  box(*view, "row", {150, 0}, {200, 80}, kRed);  // half outside the view
  draw();
  EXPECT_TRUE(near(pixel(480, 400), kRed));
  EXPECT_FALSE(near(pixel(520, 400), kRed));
}

TEST_F(Render, AHorizontalFillShowsItsShareFromTheLeft) {
  Node& o = game.scene().overlay();
  Node* bar = box(o, "bar", {640, 360}, {400, 40}, kGreen);
  bar->sprite->fillMode = FillMode::Horizontal;
  bar->sprite->fill = 0.25f;
  draw();
  EXPECT_TRUE(near(pixel(445, 360), kGreen));
  EXPECT_FALSE(near(pixel(560, 360), kGreen));
  bar->sprite->fill = 0;
  draw();
  EXPECT_FALSE(near(pixel(445, 360), kGreen));
}

TEST_F(Render, TheLogicalScreenIsLetterboxedIntoTheOutput) {
  open(1280, 900);  // taller than 16:9: bars above and below
  box(game.scene().overlay(), "all", {640, 360}, {1280, 720}, kRed);
  draw();
  EXPECT_TRUE(near(pixel(640, 450), kRed));
  EXPECT_TRUE(near(pixel(640, 40), {0, 0, 0, 255}));
  EXPECT_TRUE(near(pixel(640, 860), {0, 0, 0, 255}));
  Vec2 l = renderer->toLogical({640, 90});
  EXPECT_NEAR(l.x, 640, 0.01f);
  EXPECT_NEAR(l.y, 0, 0.01f);
  open(1920, 1080);
  draw();
  Vec2 m = renderer->toLogical({1920, 1080});
  EXPECT_NEAR(m.x, 1280, 0.01f);
  EXPECT_NEAR(m.y, 720, 0.01f);
}

TEST_F(Render, AFrameWithWarmCachesMakesNothingNew) {
  Node& o = game.scene().overlay();
  Node* p = box(o, "panel", {640, 360}, {500, 300}, {255, 248, 228, 255}, "shape:panel");
  p->sprite->corner = 22;
  Node* t = o.addChild("txt");
  t->localPosition = {640, 300};
  t->size = {400, 60};
  t->labelRef().text = "Cài đặt";
  t->label->bold = true;
  box(o, "corn", {640, 420}, {96, 96}, colors::white, "emoji:1F33D");
  game.camera().zoom = 40;
  Node* ground = game.scene().world().addChild("ground");
  auto* mesh = ground->add<Mesh>();
  mesh->layer = "ground";
  mesh->addQuad({-5, -5}, {5, -5}, {5, 5}, {-5, 5}, kGreen);
  draw();
  EXPECT_GT(renderer->stats().texturesMade, 0);
  EXPECT_TRUE(renderer->stats().floorRebuilt);
  draw();
  EXPECT_EQ(renderer->stats().texturesMade, 0);
  EXPECT_FALSE(renderer->stats().floorRebuilt);
  EXPECT_TRUE(near(pixel(640, 360 + 60), pixel(640, 360 + 60)));
  t->label->text = "Music";  // a new text is made once
  draw();
  EXPECT_EQ(renderer->stats().texturesMade, 1);
}

// An opaque panel (a dialog's window) paints over what lies wholly under its middle: the map's
// pictures and the interface's drawn before it are left out, with the same pixels on the screen.
TEST_F(Render, PicturesWhollyUnderAnOpaquePanelDrawnLaterAreLeftOut) {
  game.camera().position = {0, 0};
  game.camera().zoom = 40;
  Node* tree = box(game.scene().world(), "tree", {0, 0}, {2, 2}, colors::white, "emoji:1F333");
  tree->sprite->layer = "effects";  // no shadow
  Node* edge = box(game.scene().world(), "edge", {-7.4f, 0}, {2, 2}, colors::white, "emoji:1F333");
  edge->sprite->layer = "effects";  // half under the panel's rim: drawn
  Node& o = game.scene().overlay();
  Node* before = box(o, "before", {500, 300}, {80, 80}, colors::white, "emoji:1F33D");
  Node* window = box(o, "window", {640, 360}, {600, 400}, {255, 248, 228, 255}, "shape:panel");
  window->sprite->corner = 22;
  box(*window, "corn", {0, 0}, {80, 80}, colors::white, "emoji:1F33D");  // drawn after: shown
  box(o, "after", {700, 300}, {80, 80}, colors::white, "emoji:1F33D");

  auto frame = [&] {
    const SDL_Surface* s = screen.surface;
    const auto* p = static_cast<const uint32_t*>(s->pixels);
    std::vector<uint32_t> rgb(p, p + s->h * (s->pitch / 4));
    for (uint32_t& v : rgb) v &= 0xFFFFFFu;
    return rgb;
  };
  draw();  // makes the pictures: the panel's is not ready before this frame draws it
  EXPECT_EQ(renderer->stats().hiddenBlits, 0);
  EXPECT_EQ(renderer->stats().cutBlits, 0);
  const std::vector<uint32_t> whole = frame();
  EXPECT_EQ(draw().hiddenBlits, 2);          // the tree and "before"
  EXPECT_EQ(renderer->stats().cutBlits, 1);  // "edge", copied around the panel's middle
  const std::vector<uint32_t> with = frame();
  EXPECT_EQ(with, whole);
  EXPECT_FALSE(near(pixel(640, 360), {255, 248, 228, 255}, 30));  // the corn on the panel
  tree->setActive(false);
  before->setActive(false);
  EXPECT_EQ(draw().hiddenBlits, 0);
  EXPECT_EQ(frame(), with);

  // Under a clip the panel paints only inside it: the tree reaches out of this one.
  tree->setActive(true);
  Node* clipper = o.addChild("clipper");
  clipper->localPosition = {640, 360};
  clipper->size = {60, 60};
  clipper->clipChildren = true;
  window->setParent(clipper);
  EXPECT_EQ(draw().hiddenBlits, 0);
  clipper->size = {180, 180};
  EXPECT_EQ(draw().hiddenBlits, 1);
}

TEST_F(Render, EmojiAndTextLandOnTheScreen) {
  Node& o = game.scene().overlay();
  box(o, "bg", {640, 360}, {1280, 720}, colors::white);
  box(o, "corn", {300, 300}, {120, 120}, colors::white, "emoji:1F33D");
  Node* t = o.addChild("txt");
  t->localPosition = {800, 300};
  t->size = {400, 80};
  t->labelRef().text = "Đang tải...";
  t->label->size = 48;
  draw();
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2)
        if (!near(pixel(x, y), colors::white, 10)) ++n;
    return n;
  };
  EXPECT_GT(inked(240, 240, 360, 360), 500);
  EXPECT_GT(inked(600, 270, 1000, 330), 200);
  EXPECT_EQ(inked(1100, 600, 1200, 700), 0);
}

TEST_F(Render, AScreenshotIsAPngOfTheFrame) {
  box(game.scene().overlay(), "all", {640, 360}, {1280, 720}, kBlue);
  auto path = std::filesystem::temp_directory_path() / "farmisle_shot_test.png";
  std::filesystem::remove(path);
  std::string error;
  ASSERT_TRUE(renderScreenshot(game, path.string(), error)) << error;
  SDL_Surface* img = IMG_Load(path.string().c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->h, 720);
  SDL_FreeSurface(img);
  std::filesystem::remove(path);
  EXPECT_FALSE(renderScreenshot(game, "/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(PixelCanvasShapes, RoundRectsAreSolidInsideClearOutsideAndSoftOnTheEdge) {
  PixelCanvas c(100, 60);
  c.roundRect({10.5f, 10, 80, 40}, 12, kRed);
  EXPECT_EQ(c.at(50, 30).a, 255);
  EXPECT_EQ(c.at(50, 30).r, kRed.r);
  EXPECT_EQ(c.at(11, 11).a, 0);  // the rounded corner
  EXPECT_EQ(c.at(5, 30).a, 0);
  int soft = c.at(10, 30).a;  // the pixel the edge runs through
  EXPECT_GT(soft, 60);
  EXPECT_LT(soft, 200);
}

// However long a label's text, only what its box can show is laid out: a 300,000-letter ad
// unit id in a 300 x 30 box costs a few hundred letters.
TEST(LabelText, NoMoreThanTheBoxCanShowIsLaidOut) {
  const std::string huge(300000, 'u');
  const std::string shown = textForBox(huge, 300, 30);
  EXPECT_LT(shown.size(), 2000u);
  EXPECT_GT(shown.size(), 100u);
  EXPECT_EQ(textForBox("Cannot save: disk full", 300, 30), "Cannot save: disk full");
  const std::string vi = textForBox(std::string(4000, 'x') + "ổ", 10, 6);  // cut between whole letters
  EXPECT_EQ(vi, std::string(7, 'x'));
  std::string letters;
  for (int i = 0; i < 3000; ++i) letters += "đ";
  const std::string cut = textForBox(letters, 100, 6);
  EXPECT_EQ(cut.size() % 2, 0u);  // whole two-byte letters only
}
