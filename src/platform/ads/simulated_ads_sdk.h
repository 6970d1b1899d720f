// A small ad network standing in for a mobile advertising SDK. Loading takes a second of game
// time and succeeds, except for unit ids beginning with "fail". A shown ad covers the screen
// (SimulatedAdOverlay): interstitial and app-open ads can be closed after 3 s, a rewarded
// video earns its reward after 5 s. As with a real network, results and events are queued and
// reach the game from poll(), on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace farmisle {

class Game;

class SimulatedAdsSdk final : public AdsSdk {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kClosableAfter = 3.0;
  static constexpr double kRewardAfter = 5.0;

  explicit SimulatedAdsSdk(Game& game);
  ~SimulatedAdsSdk() override;
  SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
  SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

  void setTestDeviceIds(std::vector<std::string> ids) override;
  void initialize(std::function<void()> done) override;
  void load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
  void poll() override;

  // ---- what tests look at
  const std::vector<std::string>& testDeviceIds() const;
  bool initialized() const;
  // Every unit id a load was asked for, in order.
  const std::vector<std::string>& loads() const;
  // Whether an ad covers the screen.
  bool showing() const;

 private:
  class SimulatedAd;
  struct Network;
  std::shared_ptr<Network> net_;
};

}  // namespace farmisle
