// The tour's home: which step is on screen and when a handler's completion advances it.
#include "core/tutorial.h"

#include "support/game_fixture.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {
struct TutorialHome : GameFixture {
  Tutorial& tour() { return Tutorial::of(*game); }
};
}  // namespace

TEST_F(TutorialHome, ANewGameShowsStepOneAndOnlyItsCompletionAdvances) {
  startGame();
  ASSERT_TRUE(tour().running());
  EXPECT_EQ(store.getInt(keys::huongdan), 2);  // the next step to show
  EXPECT_EQ(tour().step(), tour::kOpenShop);
  EXPECT_TRUE(tour().at(tour::kOpenShop));
  EXPECT_TRUE(tour().at(tour::kShopButtonSteps));

  EXPECT_FALSE(tour().complete(tour::kSpecialTab));  // not on screen yet
  EXPECT_EQ(store.getInt(keys::huongdan), 2);
  EXPECT_TRUE(tour().complete(tour::kOpenShop));
  EXPECT_EQ(store.getInt(keys::huongdan), 3);
  EXPECT_TRUE(tour().at(tour::kSpecialTab));
  EXPECT_FALSE(tour().complete(tour::kOpenShop));  // a second completion does nothing
  EXPECT_EQ(store.getInt(keys::huongdan), 3);
}

TEST_F(TutorialHome, AfterTheTourNothingIsAtAStepAndNothingAdvances) {
  startGame();
  leaveTutorial();
  EXPECT_FALSE(tour().running());
  EXPECT_EQ(tour().step(), 0);
  EXPECT_FALSE(tour().at(tour::kOpenShop));
  EXPECT_FALSE(tour().complete(tour::kShopButtonSteps));
  EXPECT_FALSE(store.hasKey(keys::huongdan));
}
