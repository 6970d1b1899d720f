#include "rewards/admanager.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/app_lifecycle.h"
#include "platform/game.h"
#include "rewards/ads_backend.h"

namespace farmisle {

// One format's loaded ad, unit index, rotation counter and unit list.
struct Admanager::Slot {
  std::shared_ptr<Ad>& ad;
  int& num;
  int& counter;
  const std::vector<std::string>& units;
  const char* name;
};

Admanager::Admanager(AdsSettings settings, std::unique_ptr<HttpClient> http, std::unique_ptr<AdsSdk> sdk)
    : JsonUrl(settings.JsonUrl), settings_(std::move(settings)), http_(std::move(http)), sdk_(std::move(sdk)) {}

// The ads go before the network that made them.
Admanager::~Admanager() {
  onScreen_.reset();
  _interstitialAd.reset();
  _rewardedAd.reset();
  _appOpenAd.reset();
}

Admanager::Slot Admanager::slot(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return {_interstitialAd, interNum, inter_Squ_Counter, config.data.intrestial_ad, "interstitial"};
    case AdFormat::Rewarded:
      return {_rewardedAd, rewardNum, reward_Squ_Counter, config.data.rewarded_ad, "rewarded"};
    case AdFormat::AppOpen:
      break;
  }
  return {_appOpenAd, appOpenNum, appOpen_Squ_Counter, config.data.open_ad, "app-open"};
}

// ---- start-up ------------------------------------------------------------------------------

void Admanager::start() {
  // The host tells of the app going to the background; a game without one never goes.
  if (auto* lifecycle = game().the<AppLifecycle>())
    keep(lifecycle->listen([this](bool background) { onAppBackground(background); }));
  if (!sdk_) return;
  if (JsonUrl.empty()) {
    // No endpoint: the configuration shipped with the game is in force, and no request is made.
    startSdk();
    applyConfig(settings_.bundled);
    return;
  }
  if (!http_) {
    log("no network client: no ads this run");
    return;
  }
  http_->get(settings_.probeUrl, [this](const HttpResponse& r) {
    if (!r.ok) {
      log("offline (" + r.error + "): no ads this run");
      return;
    }
    fetchConfig();
    startSdk();
  });
}

void Admanager::startSdk() {
  sdk_->setTestDeviceIds({settings_.testDeviceId});
  sdk_->initialize([this] { log("ad network ready"); });
}

void Admanager::fetchConfig() {
  HttpForm form{{"package_name", game().device().packageId()}};
  after(kFetchWait, [this, form] {
    // The document is read on the network's thread: a long or deeply nested one costs the
    // frame nothing. Only the callback looks at what it read, after it was read.
    auto parsed = std::make_shared<std::optional<AdsConfig>>();
    http_->postForm(
        JsonUrl, form, [parsed](const HttpResponse& r) { *parsed = readAdsConfig(r.body); },
        [this, parsed](const HttpResponse& r) {
          if (!r.ok) {
            log("configuration fetch failed: " + r.error);
            return;
          }
          if (!*parsed) {
            log("the configuration is not a JSON object; ignored");
            return;
          }
          applyConfig(std::move(**parsed));
        });
  });
}

void Admanager::applyConfig(AdsConfig c) {
  config = std::move(c);
  if (config.data.couter_intrestial == 0) config.data.couter_intrestial = 1;
  LoadAds();
}

void Admanager::update(double /*dt*/) {
  if (http_) http_->poll();
  if (sdk_) sdk_->poll();
  testCounter = interCounter % std::max(1, config.data.couter_intrestial);
}

// ---- loading -------------------------------------------------------------------------------

void Admanager::LoadAds() {
  if (config.data.is_intrestial) LoadInterstitial();
  if (config.data.is_rewarded) LoadReward();
  if (config.data.is_open) {
    isAppopenManual = true;
    LoadAppOpen(true);
  }
}

void Admanager::LoadInterstitial() { load(AdFormat::Interstitial, false); }

void Admanager::LoadReward() {
  if (config.data.is_rewarded) load(AdFormat::Rewarded, false);
}

void Admanager::LoadAppOpen(bool isLoadAndShow) {
  if (config.data.is_open) load(AdFormat::AppOpen, isLoadAndShow);
}

// The ad on screen is never destroyed here, even when a newer one of its format arrives:
// its reward and its closing are still to come.
void Admanager::load(AdFormat f, bool isLoadAndShow) {
  if (!sdk_) return;
  Slot s = slot(f);
  if (s.units.empty()) return;
  if (s.num < 0 || s.num >= static_cast<int>(s.units.size())) s.num = 0;
  if (s.ad) {
    if (s.ad != onScreen_) s.ad->destroy();
    s.ad.reset();
  }
  sdk_->load(f, s.units[static_cast<size_t>(s.num)], AdRequest{AdOrientation::Landscape},
             [this, f, isLoadAndShow](std::shared_ptr<Ad> ad, const std::string& error) {
               loaded(f, isLoadAndShow, std::move(ad), error);
             });
}

// A failed load walks down the unit list once and stops at its end.
void Admanager::loaded(AdFormat f, bool isLoadAndShow, std::shared_ptr<Ad> ad, const std::string& error) {
  Slot s = slot(f);
  if (!ad) {
    log(std::string(s.name) + " ad failed to load: " + error);
    if (s.num + 1 >= static_cast<int>(s.units.size())) return;
    ++s.num;
    loadNext(f, isLoadAndShow && isFirstAppOpen);
    return;
  }
  if (s.ad && s.ad != ad && s.ad != onScreen_) s.ad->destroy();
  s.ad = ad;
  if (f == AdFormat::AppOpen && isLoadAndShow) ShowAppOpen();
  AdEvents events;
  events.contentClosed = [this, f] { onAdClosed(f); };
  ad->setEvents(std::move(events));
}

// Loads the next ad of a format; an app-open ad may be shown as soon as it arrives.
void Admanager::loadNext(AdFormat f, bool showAppOpenOnLoad) {
  switch (f) {
    case AdFormat::Interstitial:
      LoadInterstitial();
      break;
    case AdFormat::Rewarded:
      LoadReward();
      break;
    case AdFormat::AppOpen:
      LoadAppOpen(showAppOpenOnLoad);
      break;
  }
}

void Admanager::rotate(AdFormat f) {
  Slot s = slot(f);
  if (s.units.empty()) return;
  ++s.counter;
  s.num = s.counter % static_cast<int>(s.units.size());
}

void Admanager::onAdClosed(AdFormat f) {
  onScreen_.reset();
  if (!slot(f).units.empty()) {
    rotate(f);
    loadNext(f, false);
  }
  after(kManualClearDelay, [this] { OnCloseAndStartAppopenAuto(); });
}

void Admanager::OnCloseAndStartAppopenAuto() { isAppopenManual = false; }

// ---- requests ------------------------------------------------------------------------------

void Admanager::ShowInterstitial() {
  if (!config.data.is_intrestial) return;
  if (!_interstitialAd) {
    rotate(AdFormat::Interstitial);
    LoadInterstitial();
    return;
  }
  ++interCounter;
  if (!_interstitialAd->canShowAd()) return;
  if (interCounter % std::max(1, config.data.couter_intrestial) == 0) {
    isAppopenManual = true;
    onScreen_ = _interstitialAd;
    _interstitialAd->show();
  }
}

void Admanager::ShowRewardedAd(std::function<void(bool)> isReward) {
  if (!config.data.is_rewarded) return;
  if (!_rewardedAd) {
    rotate(AdFormat::Rewarded);
    LoadReward();
    if (isReward) isReward(false);
    return;
  }
  if (!_rewardedAd->canShowAd()) return;
  isAppopenManual = true;
  onScreen_ = _rewardedAd;
  _rewardedAd->show([isReward = std::move(isReward)] {
    if (isReward) isReward(true);
  });
}

bool Admanager::rewardedAdLoaded() const { return config.data.is_rewarded && _rewardedAd && _rewardedAd->canShowAd(); }

void Admanager::ShowRewardBtn() {
  ShowRewardedAd([this](bool earned) { log(earned ? "reward earned" : "no rewarded video loaded"); });
}

void Admanager::ShowAppOpen() {
  if (!config.data.is_open) return;
  if (_appOpenAd && _appOpenAd->canShowAd()) {
    isFirstAppOpen = false;
    isAppopenManual = true;
    onScreen_ = _appOpenAd;
    _appOpenAd->show();
    return;
  }
  rotate(AdFormat::AppOpen);
  LoadAppOpen(false);
}

// Showing an ad sends a phone's app to the background and back; isAppopenManual keeps that
// return from counting as the player coming back.
void Admanager::onAppBackground(bool background) {
  if (!background && !isAppopenManual && config.data.is_open) ShowAppOpen();
}

void Admanager::log(const std::string& line) const {
  if (game().options().dev) std::clog << "ads: " << line << "\n";
}

// ---- installation --------------------------------------------------------------------------

Admanager* installAdmanager(Game& game) {
  if (Admanager* first = game.the<Admanager>()) return first;  // installed once
  const AdsBackend* backend = game.the<const AdsBackend>();
  if (!backend) return nullptr;
  Node* n = game.scene().world().addChild("Admanager");
  auto* m = n->add<Admanager>(backend->settings, backend->makeHttpClient ? backend->makeHttpClient() : nullptr,
                              backend->makeAdsSdk ? backend->makeAdsSdk(game) : nullptr);
  m->registerInstance<Admanager>(m);
  m->registerInstance<AdsService>(m);
  return m;
}

}  // namespace farmisle
