// The loading screen: the percentage's rounding, exactly four seconds of bar, the hand-over
// to the play scene after the last frame, and the translated caption.
#include "ui/loading/loading.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

struct LoadingScreen : GameFixture {
  int builds = 0;
  double builtAt = -1;
  void boot() {
    startScene("Loading", [this](Game& g) {
      buildLoadingScene(g, [this](Game& play) {
        ++builds;
        builtAt = play.scheduler().now();
        buildPlayScene(play);
      });
    });
  }
  std::string percent() { return find("Loading/txt")->label->text; }
  float bar() { return find("Loading/fill")->sprite->fill; }
};

}  // namespace

TEST(LoadingPercent, RoundsUpToAWholeNumberFollowedBySpacePercent) {
  struct {
    float fill;
    const char* text;
  } cases[] = {{0.f, "0 %"},   {0.0001f, "1 %"},  {1.f / 240, "1 %"}, {0.37f, "37 %"}, {0.3701f, "38 %"},
               {0.5f, "50 %"}, {0.999f, "100 %"}, {1.f, "100 %"},     {1.7f, "100 %"}, {-0.2f, "0 %"}};
  for (auto& c : cases) EXPECT_EQ(Loading::percentText(c.fill), c.text) << c.fill;
}

TEST_F(LoadingScreen, RunsFourSecondsFromOnePercentToAHundredThenHandsOver) {
  boot();
  EXPECT_EQ(percent(), "1 %");  // the first frame already shows a positive fraction
  EXPECT_GT(bar(), 0.f);
  EXPECT_EQ(builds, 0);
  float last = bar();
  std::string lastText = percent();
  while (game->scene().name() == "Loading") {
    lastText = percent();
    ASSERT_GE(bar(), last);
    last = bar();
    frames(1);
    ASSERT_LT(game->scheduler().now(), 6.0) << "never handed over";
  }
  EXPECT_EQ(lastText, "100 %");  // the last frame before the switch
  EXPECT_FLOAT_EQ(last, 1.f);
  EXPECT_EQ(builds, 1);
  EXPECT_GE(builtAt, 4.0);
  EXPECT_LT(builtAt, 4.0 + 3.5 / 60);  // four seconds, one more frame, then the next frame's start
  EXPECT_EQ(game->scene().name(), kPlaySceneName);
  EXPECT_NE(game->the<Manager>(), nullptr);
  frames(120);
  EXPECT_EQ(builds, 1);
}

TEST_F(LoadingScreen, APlaySceneReadyAtOnceStillWaitsTheFullFourSeconds) {
  boot();
  seconds(3.9);
  EXPECT_EQ(game->scene().name(), "Loading");
  EXPECT_EQ(builds, 0);
  seconds(0.2);
  EXPECT_EQ(game->scene().name(), kPlaySceneName);
}

TEST_F(LoadingScreen, TheCaptionIsTranslated) {
  boot();
  EXPECT_EQ(find("Loading/txtLoad")->label->text, "Loading...");
  device.lang = "vi";
  boot();
  EXPECT_EQ(find("Loading/txtLoad")->label->text, "Đang tải...");
}
