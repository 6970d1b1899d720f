// A game with the advertising service on the simulated ad network, for tests of the service
// and of the features that offer videos. The network is a FakeHttpClient answering with
// `answer` (offline when unset) unless the test gives its own client.
//
//   struct MyTest : farmisle::testing::AdsFixture {};
//   TEST_F(MyTest, Video) {
//     playWith(rewarded({"r-a"}));   // the configuration in force, no endpoint
//     seconds(1.1);                  // a video has loaded
//     ... click the video button ...
//     seconds(5.1);
//     closeAd();
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ads_sdk.h"
#include "platform/app_lifecycle.h"
#include "platform/http/fake_http_client.h"
#include "rewards/admanager.h"
#include "rewards/ads_backend.h"
#include "support/game_fixture.h"

namespace farmisle::testing {

inline const std::string kEndpoint = "https://ads.example/config";
inline const std::string kProbe = "https://probe.example/";

// Configurations with one format on.
inline AdsConfig::Data interstitials(std::vector<std::string> units, int every = 1) {
  AdsConfig::Data d;
  d.is_intrestial = true;
  d.intrestial_ad = std::move(units);
  d.couter_intrestial = every;
  return d;
}
inline AdsConfig::Data rewarded(std::vector<std::string> units) {
  AdsConfig::Data d;
  d.is_rewarded = true;
  d.rewarded_ad = std::move(units);
  d.couter_intrestial = 1;
  return d;
}

class AdsFixture : public GameFixture {
 protected:
  AdsBackend backend;
  AppLifecycle lifecycle;
  FakeHttpClient* http = nullptr;  // the fake, when no other client was given
  SimulatedAdsSdk* sdk = nullptr;
  std::function<HttpResponse(const FakeHttpClient::Request&)> answer;
  // Set to use another network client (a real one against a local server).
  std::function<std::unique_ptr<HttpClient>()> makeHttpClient;

  void TearDown() override {
    // The game goes first: its service listens to the lifecycle.
    if (game) game->close();
    game.reset();
  }

  void play(AdsSettings s) {
    backend.settings = std::move(s);
    backend.makeHttpClient = [this]() -> std::unique_ptr<HttpClient> {
      if (makeHttpClient) return makeHttpClient();
      auto h = std::make_unique<FakeHttpClient>();
      h->answer = answer;
      http = h.get();
      return h;
    };
    backend.makeAdsSdk = [this](Game& g) {
      auto n = std::make_unique<SimulatedAdsSdk>(g);
      sdk = n.get();
      return n;
    };
    startScene(kPlaySceneName, [this](Game& g) {
      g.setInstance<const AdsBackend>(&backend);
      g.setInstance<AppLifecycle>(&lifecycle);
      buildPlayScene(g);
    });
    leaveTutorial();
  }
  // A game whose configuration in force is `d` (no endpoint).
  void playWith(AdsConfig::Data d) {
    AdsSettings s;
    s.probeUrl = kProbe;
    s.testDeviceId = "TEST-DEVICE-1";
    s.bundled.data = std::move(d);
    play(std::move(s));
  }
  // A game that asks the endpoint (the probe first).
  void playOnline(const std::string& endpoint = kEndpoint, const std::string& probe = kProbe) {
    AdsSettings s;
    s.JsonUrl = endpoint;
    s.probeUrl = probe;
    s.testDeviceId = "TEST-DEVICE-1";
    play(std::move(s));
  }

  Admanager& ads() { return *game->the<Admanager>(); }
  Node* overlay() {
    Node* n = game->scene().find("AdOverlay");
    return n && !n->destroyed() ? n : nullptr;
  }
  bool adShown() { return overlay() && overlay()->shown(); }
  bool closeShown() {
    Node* b = find("AdOverlay/btnCloseAd");
    return b && !b->destroyed() && b->shown();
  }
  void closeAd() {
    ASSERT_TRUE(adShown());
    click("AdOverlay/btnCloseAd");
    frames(1);
  }
  static std::string unitOf(const std::shared_ptr<Ad>& ad) { return ad ? ad->unitId() : "<none>"; }
};

}  // namespace farmisle::testing
