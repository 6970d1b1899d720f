// One-second notices: every kind's text in both languages, where they appear and how long.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "ui/notices/thong_bao_controller.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

// Runs the notice controller in a small scene of its own and checks what a notice says, where it
// sits and how long it lives. There are two routes: hienCanvas() puts a notice on the
// thongbaocanvas layer, and hienThongBao() puts one directly on the overlay, held over a map
// point. Tests raise a notice by kind and read the newest one back through lastText(),
// lastMapText() or shown().back(). The language is looked up when a notice is raised, so a test
// can change device.lang without restarting the scene.
struct Notices : GameFixture {
  void SetUp() override {
    startScene("Notices", [](Game& g) { ThongBaoController::build(g); });
  }
  ThongBaoController& notices() { return *game->the<ThongBaoController>(); }
  // Finds notices from both routes, so its size counts all that are alive at the moment.
  std::vector<Node*> shown() { return game->scene().findAll("ThongBao"); }
  // The text of the notice raised last on the overlay layer, or over the map.
  std::string lastText() { return text(find("thongbaocanvas")); }
  std::string lastMapText() { return text(&game->scene().overlay()); }
  // Walks the children from last to first, because the newest notice is added last, and skips
  // those already destroyed. Only direct children are considered, so a search of the overlay does
  // not pick up notices on the canvas layer.
  static std::string text(Node* parent) {
    for (auto it = parent->children().rbegin(); it != parent->children().rend(); ++it)
      if ((*it)->name() == "ThongBao" && !(*it)->destroyed()) return (*it)->child(0)->label->text;
    // A marker that matches no notice's text, so a missing notice shows plainly in the failure
    // message.
    return "<none>";
  }
};

// Each kind's English text; its Vietnamese is the translation file's ("{n}" is the level).
struct KindText {
  LoaiKey kind;
  const char* en;
};

// The English text serves both as the expected wording and as the key into the translation table,
// so it must match both letter for letter, spelling included.
const KindText kKinds[] = {
    {LoaiKey::khongdutien, "Not enoug money"},
    {LoaiKey::khongduvang, "Not enough coin"},
    {LoaiKey::moocapdo, "Unlock at level {n}"},
    {LoaiKey::xemvideo, "Please try again later, good luck!"},
    {LoaiKey::khongduvp, "Not enough item!"},
    {LoaiKey::limit, "Reached the limit!"},
    {LoaiKey::thieuNlieu, "Not enough material!"},
    {LoaiKey::thieucongtrinh, "Not enough public works!"},
    {LoaiKey::khongthedatoday, "Can't put in this position!"},
    {LoaiKey::khoday, "Storge is full!"},
    {LoaiKey::Khongcovatpham, "There is no product needed to be made"},
    {LoaiKey::khongdungngay, "Cannot received this gift for today"},
    {LoaiKey::lamtheohuongdan, "You need to complete the tutorial to use this feature!"},
    {LoaiKey::xongall, "Finished all production!"},
};

// Puts the level in place of the first "{n}", so "Unlock at level {n}" with 7 becomes "Unlock at
// level 7". A text without the mark comes back unchanged.
std::string withLevel(std::string text, int level) {
  if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
  return text;
}

}  // namespace

TEST_F(Notices, EveryKindShowsItsTextInBothLanguages) {
  for (const char* lang : {"vi", "en"}) {
    device.lang = lang;
    // No frame runs in this loop, so earlier notices stay alive and each check depends on reading
    // the newest.
    for (const KindText& k : kKinds) {
      const std::string* vi = farmisle::testing::shippedTranslations().vietnamese(k.en);
      ASSERT_NE(vi, nullptr) << k.en << " is not in the translation file";
      // Level 7 is passed for each kind, but only a text with "{n}" may show it.
      const std::string want = withLevel(device.lang == "vi" ? *vi : k.en, 7);
      notices().hienCanvas(k.kind, 7);
      EXPECT_EQ(lastText(), want) << static_cast<int>(k.kind) << " " << lang;
      notices().hienThongBao(k.kind, 7, {1, 2});
      EXPECT_EQ(lastMapText(), want) << static_cast<int>(k.kind) << " " << lang;
    }
  }
}

TEST_F(Notices, LevelIsAppendedOnlyToTheUnlockNotice) {
  device.lang = "vi";
  notices().hienCanvas(LoaiKey::khoday, 8);
  EXPECT_EQ(lastText(), "Kho đã đầy!");
  notices().hienCanvas(LoaiKey::moocapdo, 10);
  EXPECT_EQ(lastText(), "Mở ở cấp độ 10");
  notices().hienCanvas(LoaiKey::khongduvang, 8);
  EXPECT_EQ(lastText(), "Không đủ vàng");
  device.lang = "en";
  notices().hienCanvas(LoaiKey::moocapdo, 10);
  EXPECT_EQ(lastText(), "Unlock at level 10");
}

TEST_F(Notices, UnknownKindsKeepTheTemplateText) {
  // The kind selects a text to write over the template's own. A value with no text still raises a
  // notice, which keeps the template's "No empty slot!".
  notices().hienCanvas(LoaiKey::hetotrong, 0);
  EXPECT_EQ(lastText(), "No empty slot!");
  notices().hienCanvas(static_cast<LoaiKey>(15), 0);
  EXPECT_EQ(lastText(), "No empty slot!");
  notices().hienCanvas(static_cast<LoaiKey>(-1), 0);
  EXPECT_EQ(lastText(), "No empty slot!");
}

TEST_F(Notices, CanvasNoticesDrawAboveDialogsAtScaleOne) {
  Node* canvas = find("thongbaocanvas");
  canvas->localScale = {0.5f, 0.5f};  // whatever scale the layer has, a notice starts at 1
  notices().hienCanvas(LoaiKey::khoday, 0);
  Node* n = shown().back();
  EXPECT_EQ(n->parent(), canvas);
  EXPECT_EQ(n->sortingOrder, 200);
  EXPECT_EQ(n->localScale, (Vec2{1, 1}));
  // A dialog opened later still draws below the notices' layer.
  Node* dialog = game->scene().overlay().addChild("DialogLater");
  // A node may have no sorting order at all; the comparison counts that as 0.
  EXPECT_LT(dialog->sortingOrder.value_or(0), canvas->sortingOrder.value_or(0));
}

TEST_F(Notices, SeveralAtOnceEachLiveOneSecond) {
  notices().hienCanvas(LoaiKey::khongdutien, 0);
  notices().hienCanvas(LoaiKey::khongduvang, 0);
  // At 60 frames a second, 30 frames are half a second, so the third notice starts half a lifetime
  // after the first two.
  frames(30);
  notices().hienThongBao(LoaiKey::khoday, 0, {3, 4});
  EXPECT_EQ(shown().size(), 3u);
  frames(28);  // 0.97 s after the first two
  EXPECT_EQ(shown().size(), 3u);
  // The first two are now 30 + 28 + 4 = 62 frames old (1.03 s) and gone; the third is 32 frames
  // old (0.53 s) and remains.
  frames(4);
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(lastMapText(), "Storge is full!");
  // Brings the third to 62 frames as well, past its own second.
  frames(30);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Notices, MapNoticeStaysOverItsPointWhenTheCameraMoves) {
  Vec2 at{3, 4};
  notices().hienThongBao(LoaiKey::khoday, 0, at);
  Node* n = shown().back();
  // Although it belongs to a map point, the notice lives in screen space, so its position has to
  // be worked out again from the camera as that moves.
  EXPECT_EQ(n->space(), Space::Overlay);
  Vec2 s0 = game->camera().worldToScreen(at);
  EXPECT_NEAR(n->localPosition.x, s0.x, 0.01);
  game->camera().position = game->camera().position + Vec2{2, 0};
  // The notice follows on the next frame, not at the moment the camera is moved.
  frames(1);
  Vec2 s1 = game->camera().worldToScreen(at);
  EXPECT_NEAR(n->localPosition.x, s1.x, 0.01);
  // Screen y grows downward, so a smaller y is higher up.
  EXPECT_LE(n->localPosition.y, s1.y);  // drifting upward, never below its point
}

// A map notice whose point lies near or past an edge of the view stays whole on the screen
// for its whole second, at every edge and corner.
TEST_F(Notices, MapNoticeStaysInsideTheSafeAreaAtEveryEdge) {
  const Rect safe = game->device().safeArea();
  const Vec2 points[] = {{-300, 360}, {1580, 360}, {640, -200}, {640, 940},  // the four edges
                         {5, 5},      {1275, 715}, {-50, 800},  {1300, -40}};
  for (Vec2 screen : points) {
    // The points are chosen on the screen and turned into map points, so each notice aims at the
    // intended edge wherever the camera stands.
    notices().hienThongBao(LoaiKey::khoday, 0, game->camera().screenToWorld(screen));
    Node* n = shown().back();
    // 50 frames are 0.83 s, within the notice's one second, so its upward drift is checked along
    // with its starting place.
    for (int f = 0; f < 50; ++f) {
      frames(1);
      if (n->destroyed()) break;
      // localPosition is the centre, so the full rectangle is compared; a centre inside the area
      // could still leave an edge cut off.
      Rect r = Rect::centred(n->localPosition, n->size);
      EXPECT_GE(r.x, safe.x) << "point " << screen.x << "," << screen.y << " frame " << f;
      EXPECT_GE(r.y, safe.y) << "point " << screen.x << "," << screen.y << " frame " << f;
      EXPECT_LE(r.x + r.w, safe.x + safe.w) << "point " << screen.x << "," << screen.y << " frame " << f;
      EXPECT_LE(r.y + r.h, safe.y + safe.h) << "point " << screen.x << "," << screen.y << " frame " << f;
    }
  }
}
