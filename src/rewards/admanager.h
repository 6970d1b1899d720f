// The game's single contact with the ad network. At start it checks that the device is
// online, fetches the configuration (which formats are on, the unit ids of each, how often
// interstitials show) or takes the bundled one when no endpoint is set, initialises the
// network and preloads one ad of each format that is on. It then shows interstitials after
// level-ups, rewarded videos with a callback, and an app-open ad at start and on each return
// to the foreground; after each ad closes it loads the next from the following unit.
//
//   auto* ads = game.the<AdsService>();          // or game.the<Admanager>()
//   if (rewardedAdLoaded(ads)) ...                // offer a video
//   showRewardedAd(ads, [](bool earned) { ... }); // true once earned, false at once if none
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/ads_service.h"
#include "platform/behaviour.h"
#include "platform/http/http_client.h"
#include "rewards/ads_config.h"
#include "rewards/ads_settings.h"

namespace farmisle {

class Game;

class Admanager : public Behaviour, public AdsService {
 public:
  static constexpr double kFetchWait = 0.2;         // between building the form and sending it
  static constexpr double kManualClearDelay = 0.6;  // after a full-screen ad closes

  // Either may be null: no network client means offline; no ad network means no ads.
  Admanager(AdsSettings settings, std::unique_ptr<HttpClient> http, std::unique_ptr<AdsSdk> sdk);
  ~Admanager() override;

  // ---- settings and the configuration in force
  std::string JsonUrl;
  bool DontDestory = true;
  AdsConfig config;

  // ---- per-format rotation and loaded ads
  int inter_Squ_Counter = 0;
  int reward_Squ_Counter = 0;
  int appOpen_Squ_Counter = 0;
  std::shared_ptr<Ad> _interstitialAd;
  std::shared_ptr<Ad> _rewardedAd;
  std::shared_ptr<Ad> _appOpenAd;
  int interNum = 0;
  int rewardNum = 0;
  int appOpenNum = 0;
  bool isFirstAppOpen = true;
  // Set while an ad the game started is up or has just closed: the next return to the
  // foreground is that ad ending, not the player coming back.
  bool isAppopenManual = false;
  int interCounter = 0;  // interstitial requests that found one loaded
  int testCounter = 0;

  // ---- requests
  void ShowInterstitial() override;
  void ShowRewardedAd(std::function<void(bool)> isReward) override;
  bool rewardedAdLoaded() const override;
  // A rewarded video whose result only goes to the log.
  void ShowRewardBtn();
  void ShowAppOpen();

  // ---- loading
  void LoadAds();
  void LoadInterstitial();
  void LoadReward();
  void LoadAppOpen(bool isLoadAndShow);
  void OnCloseAndStartAppopenAuto();
  // The app went to the background (true) or came back (false).
  void onAppBackground(bool background);

  HttpClient* http() const { return http_.get(); }
  AdsSdk* sdk() const { return sdk_.get(); }

  void start() override;
  void update(double dt) override;

 private:
  struct Slot;
  Slot slot(AdFormat f);
  void load(AdFormat f, bool isLoadAndShow);
  void loaded(AdFormat f, bool isLoadAndShow, std::shared_ptr<Ad> ad, const std::string& error);
  // Moves a format's rotation counter on and takes the unit it points at.
  void rotate(AdFormat f);
  void loadNext(AdFormat f, bool showAppOpenOnLoad);
  void onAdClosed(AdFormat f);
  void fetchConfig();
  void applyConfig(AdsConfig c);
  void startSdk();
  void log(const std::string& line) const;

  AdsSettings settings_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<AdsSdk> sdk_;
  std::shared_ptr<Ad> onScreen_;  // the ad showing now, kept until it closes
};

// Creates the game's Admanager (node "Admanager") from the app's AdsBackend and registers it
// as the game's Admanager and AdsService. Without a backend the game has no advertising and
// nothing is created; a second call keeps the first service.
Admanager* installAdmanager(Game& game);

}  // namespace farmisle
