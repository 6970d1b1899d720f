// The advertising service as the game sees it: full-screen advertisements between levels and
// rewarded videos. The advertising feature (Admanager) registers itself as the game's single
// AdsService; a game without one shows no advertisements and offers no videos.
//
//   if (rewardedAdLoaded(game.the<AdsService>())) ... show the video button ...
//   showRewardedAd(game.the<AdsService>(), [this](bool earned) { if (earned) grant(); });
#pragma once

#include <functional>

namespace farmisle {

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Shows an interstitial advertisement when one is ready and it is its turn; otherwise
  // nothing happens.
  virtual void ShowInterstitial() = 0;
  // Shows a rewarded video. The callback gets true once the reward was earned, and false at
  // once when no video is ready; it never runs while rewarded videos are switched off or when
  // a ready video cannot be shown. Grant nothing unless it says true, and never wait for it.
  virtual void ShowRewardedAd(std::function<void(bool)> callback) = 0;
  // Whether a rewarded video is ready to be offered (buttons that play one hide otherwise).
  // A service that cannot tell offers none.
  virtual bool rewardedAdLoaded() const { return false; }
};

// Calls the service when there is one; without one an interstitial shows nothing and a
// rewarded video answers false at once.
inline void showInterstitial(AdsService* ads) {
  if (ads) ads->ShowInterstitial();
}
inline void showRewardedAd(AdsService* ads, std::function<void(bool)> callback) {
  if (ads)
    ads->ShowRewardedAd(std::move(callback));
  else if (callback)
    callback(false);
}
inline bool rewardedAdLoaded(const AdsService* ads) { return ads && ads->rewardedAdLoaded(); }

}  // namespace farmisle
