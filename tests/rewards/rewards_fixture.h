// A play scene after the tour, on a chosen local date, for the daily gift, the video rewards
// and the currency packs.
//
//   struct MyTest : farmisle::testing::RewardsFixture {};
//   TEST_F(MyTest, Claim) {
//     playOn(2026, 3, 10);                 // a Tuesday; the tour is over
//     click("DaiLyGift/window/content/nhanQuaTuesday");
//     seconds(4);                           // the fly-ins have landed
//   }
#pragma once

#include <string>
#include <vector>

#include "rewards/dai_ly_gift.h"
#include "rewards/purchase_backend.h"
#include "support/game_fixture.h"

namespace farmisle::testing {

inline bool isShown(Game& game, const std::string& path) {
  Node* n = game.scene().findPath(path);
  return n && n->shown();
}
// The texts of the notices now on screen.
inline std::vector<std::string> noticeTexts(Game& game) {
  std::vector<std::string> out;
  for (Node* n : game.scene().findAll("ThongBao"))
    if (!n->destroyed() && n->child(0) && n->child(0)->label) out.push_back(n->child(0)->label->text);
  return out;
}

class RewardsFixture : public GameFixture {
 protected:
  static constexpr double kFlight = 4.0;  // long enough for any fly-in to land

  // The content the next start uses (the shipped one unless a test changes it).
  Content content = shippedContent();
  // The store the next start sells packs through, if any.
  const PurchaseBackend* purchases = nullptr;

  // The save the next start plays on: the fixture's store unless a test sets another.
  SaveStore* saveOn = nullptr;
  SaveStore& save() { return saveOn ? *saveOn : store; }

  // A start of the game on the content above (a new game begins its tour).
  void startOn(const Content& c) {
    if (game) game->close();
    game = std::make_unique<Game>(save(), clock, device, options);
    game->setInstance<const Content>(&c);
    game->setInstance<const Texts>(&shippedTranslations());
    if (purchases) game->setInstance<const PurchaseBackend>(purchases);
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    frames(1);
  }
  void setDay(int year, int month, int day, int hour = 9) { clock.set(makeLocalTime(year, month, day, hour, 0, 0)); }
  // A start on that day; the first one plays the tour through, so the game is past it.
  void playOn(int year, int month, int day) {
    setDay(year, month, day);
    if (!store.hasKey(keys::usd)) {
      startOn(content);
      finishTour();
    }
    startOn(content);
  }
  void restart() { startOn(content); }
  // The tour is over; today's gift is not taken.
  void finishTour() {
    leaveTutorial();
    store.deleteKey(keys::ngaynhanqua);
  }

  DaiLyGift& gift() { return *game->the<DaiLyGift>(); }
  bool shown(const std::string& path) { return isShown(*game, path); }
  std::vector<std::string> notices() { return noticeTexts(*game); }
  // Writes the gift of cell d.
  void setGift(int d, int loai, int id, int sl) {
    store.setInt(keys::loaiquatang(d), loai);
    store.setInt(keys::idquatang(d), id);
    store.setInt(keys::slquatang(d), sl);
  }
  std::vector<int> table() {
    std::vector<int> t;
    for (int d = 0; d < 7; ++d)
      for (auto key : {keys::loaiquatang, keys::idquatang, keys::slquatang}) t.push_back(store.getInt(key(d)));
    return t;
  }
};

}  // namespace farmisle::testing
