// What the simulated ad network puts on screen while an ad plays: a dark cover over everything
// ("AdOverlay", catching every press), a card saying it is an advertisement, a countdown with
// its bar, and the close button "btnCloseAd". Interstitial and app-open ads can be closed after
// a few seconds; a rewarded video can be closed at any time but earns its reward only once
// its countdown has run out.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/ads_sdk.h"
#include "platform/behaviour.h"

namespace farmisle {

class Game;
class Node;

class SimulatedAdOverlay : public Behaviour {
 public:
  struct Hooks {
    std::function<void()> rewardEarned;  // rewarded videos, once the countdown has run out
    std::function<void()> closed;        // the viewer closed the ad
    std::function<void()> gone;          // the cover vanished without being closed
  };
  struct Timing {
    double closableAfter;  // interstitial and app-open
    double rewardAfter;    // rewarded
  };

  static constexpr int kSortingOrder = 1000;  // above dialogs and notices

  // Builds the cover on the scene's overlay and starts its countdown.
  static SimulatedAdOverlay* open(Game& game, AdFormat format, const std::string& unitId, Timing timing, Hooks hooks);

  void update(double dt) override;
  void onDestroy() override;
  // The close button: closes when the ad allows it.
  void close();

  double elapsed() const { return elapsed_; }
  bool closable() const;
  bool rewarded() const { return rewardGiven_; }

 private:
  void refresh();
  double waitSeconds() const;

  AdFormat format_ = AdFormat::Interstitial;
  Timing timing_{};
  Hooks hooks_;
  bool vietnamese_ = false;
  double elapsed_ = 0;
  bool rewardGiven_ = false;
  bool closed_ = false;
  Node* countdown_ = nullptr;
  Node* barFill_ = nullptr;
  Node* closeButton_ = nullptr;
};

}  // namespace farmisle
