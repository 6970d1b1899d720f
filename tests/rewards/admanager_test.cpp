// The advertising service in a running game, on the simulated ad network and a fake network:
// start-up (bundled configuration, probe, fetch), the unit-list walk, rotation, interstitials
// every n-th request, the rewarded-video contract, and the app-open rule.
#include "rewards/admanager.h"

#include <gtest/gtest.h>

#include "rewards/ads_fixture.h"

using namespace farmisle;

namespace {

using Ads = farmisle::testing::AdsFixture;
using farmisle::testing::interstitials;
using farmisle::testing::kEndpoint;
using farmisle::testing::kProbe;
using farmisle::testing::rewarded;

HttpResponse okAnswer(std::string body) { return {true, 200, std::move(body), ""}; }

// Records what a rewarded-video callback was told.
struct Answers {
  std::vector<bool> got;
  std::function<void(bool)> callback() {
    return [this](bool earned) { got.push_back(earned); };
  }
};

}  // namespace

// ---- start-up ------------------------------------------------------------------------------

TEST_F(Ads, WithoutAnEndpointTheBundledConfigurationServesAtOnceWithoutTheNetwork) {
  AdsSettings shipped = loadAdsSettings(FARMISLE_CONTENT_DIR);
  const AdsConfig::Data d = shipped.bundled.data;
  play(shipped);
  EXPECT_TRUE(sdk->initialized());
  EXPECT_EQ(sdk->testDeviceIds(), std::vector<std::string>{shipped.testDeviceId});
  EXPECT_EQ(ads().config.data.couter_intrestial, d.couter_intrestial);
  EXPECT_FALSE(ads().rewardedAdLoaded());
  seconds(1.1);
  EXPECT_EQ(unitOf(ads()._rewardedAd), d.rewarded_ad[0]);
  // The app-open ad shows once it is ready; while it is up no video can be offered.
  EXPECT_TRUE(adShown());
  EXPECT_FALSE(ads().isFirstAppOpen);
  EXPECT_FALSE(ads().rewardedAdLoaded());
  // The first interstitial unit fails; the next one is tried.
  seconds(1.1);
  EXPECT_EQ(ads().interNum, 1);
  EXPECT_EQ(unitOf(ads()._interstitialAd), d.intrestial_ad[1]);
  seconds(2);  // the app-open ad can now be closed
  closeAd();
  EXPECT_TRUE(ads().rewardedAdLoaded());
  EXPECT_TRUE(rewardedAdLoaded(game->the<AdsService>()));
  EXPECT_TRUE(http->requests.empty());
}

TEST_F(Ads, OfflineAtStartNoConfigurationIsAskedForAndNothingIsEverShown) {
  answer = [](const FakeHttpClient::Request&) { return HttpResponse{false, 0, "", "could not resolve host"}; };
  playOnline();
  seconds(3);
  ASSERT_EQ(http->requests.size(), 1u);
  EXPECT_EQ(http->requests[0].method, "GET");
  EXPECT_EQ(http->requests[0].url, kProbe);
  EXPECT_EQ(http->count(kEndpoint), 0u);
  EXPECT_FALSE(sdk->initialized());
  Answers a;
  ads().ShowRewardedAd(a.callback());
  ads().ShowInterstitial();
  ads().ShowAppOpen();
  lifecycle.enterBackground();
  lifecycle.enterForeground();
  seconds(2);
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(sdk->loads().empty());
  EXPECT_FALSE(adShown());
}

TEST_F(Ads, OnlineTheFormIsPostedAfterAFifthOfASecondAndItsAnswerIsInForce) {
  answer = [](const FakeHttpClient::Request& r) {
    if (r.method == "GET") return HttpResponse{true, 204, "", ""};
    return okAnswer(R"({"status":"ok","message":"","data":{"rewarded_ad":["r-a","r-b"],"is_rewarded":true,
                       "intrestial_ad":["i-a"],"is_intrestial":true,"couter_intrestial":0}})");
  };
  playOnline();
  frames(1);  // the probe's answer arrives
  ASSERT_EQ(http->requests.size(), 1u);
  EXPECT_TRUE(sdk->initialized());
  EXPECT_EQ(sdk->testDeviceIds(), std::vector<std::string>{"TEST-DEVICE-1"});
  seconds(0.15);
  EXPECT_EQ(http->count(kEndpoint), 0u);
  seconds(0.1);
  ASSERT_EQ(http->count(kEndpoint), 1u);
  const auto& post = http->requests.back();
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.form, (HttpForm{{"package_name", device.packageId()}}));
  frames(1);
  EXPECT_EQ(http->readOffTheMainThread(kEndpoint), 1u);  // a long document never holds a frame
  EXPECT_EQ(ads().config.data.couter_intrestial, 1);     // 0 is read as 1
  EXPECT_EQ(ads().config.data.rewarded_ad, (std::vector<std::string>{"r-a", "r-b"}));
  seconds(1.1);
  EXPECT_TRUE(ads().rewardedAdLoaded());
  EXPECT_EQ(unitOf(ads()._interstitialAd), "i-a");
  EXPECT_EQ(http->requests.size(), 2u);  // no retry, no second fetch
}

TEST_F(Ads, AnAnswerThatIsNotAConfigurationChangesNothing) {
  const std::vector<HttpResponse> answers = {
      okAnswer("<html>busy</html>"),
      okAnswer("[]"),
      okAnswer(""),
      okAnswer("\"is_rewarded\""),
      HttpResponse{false, 500, "", "HTTP status 500"},
      HttpResponse{false, 0, "", "timed out"},
  };
  for (const HttpResponse& bad : answers) {
    SCOPED_TRACE(bad.body + bad.error);
    answer = [bad](const FakeHttpClient::Request& r) {
      return r.method == "GET" ? HttpResponse{true, 200, "", ""} : bad;
    };
    playOnline();
    seconds(2);
    EXPECT_EQ(http->count(kEndpoint), 1u);
    EXPECT_FALSE(ads().config.data.is_rewarded);
    EXPECT_EQ(ads().config.data.couter_intrestial, 0);  // never read
    Answers a;
    ads().ShowRewardedAd(a.callback());
    ads().ShowInterstitial();
    seconds(1.5);
    EXPECT_TRUE(a.got.empty());
    EXPECT_TRUE(sdk->loads().empty());
  }
}

// ---- loading and rotation ------------------------------------------------------------------

TEST_F(Ads, AFailedLoadWalksDownTheListOnceAndTheNextShowRequestStartsAgain) {
  playWith(interstitials({"fail-a", "fail-b", "good-c"}));
  seconds(3.1);
  EXPECT_EQ(sdk->loads(), (std::vector<std::string>{"fail-a", "fail-b", "good-c"}));
  EXPECT_EQ(ads().interNum, 2);
  EXPECT_EQ(unitOf(ads()._interstitialAd), "good-c");

  playWith(interstitials({"fail-a", "fail-b", "fail-c"}));
  seconds(6);
  EXPECT_EQ(sdk->loads().size(), 3u);  // the end of the list: nothing more is tried
  EXPECT_EQ(ads()._interstitialAd, nullptr);
  ads().ShowInterstitial();
  EXPECT_EQ(ads().inter_Squ_Counter, 1);
  EXPECT_EQ(sdk->loads().back(), "fail-b");  // (inter_Squ_Counter + 1) mod 3 = unit 1
  EXPECT_EQ(ads().interCounter, 0);
  seconds(2.1);
  EXPECT_EQ(sdk->loads(), (std::vector<std::string>{"fail-a", "fail-b", "fail-c", "fail-b", "fail-c"}));
  EXPECT_FALSE(adShown());
}

TEST_F(Ads, EachCloseLoadsTheNextUnitOfTheList) {
  playWith(interstitials({"i-a", "i-b", "i-c"}));
  std::vector<std::string> shown;
  for (int k = 0; k < 4; ++k) {
    seconds(1.1);
    ASSERT_NE(ads()._interstitialAd, nullptr);
    shown.push_back(ads()._interstitialAd->unitId());
    ads().ShowInterstitial();
    ASSERT_TRUE(adShown());
    seconds(3);
    closeAd();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"i-a", "i-b", "i-c", "i-a"}));
  EXPECT_EQ(ads().inter_Squ_Counter, 4);

  playWith(rewarded({"r-a", "r-b"}));
  seconds(1.1);
  EXPECT_EQ(unitOf(ads()._rewardedAd), "r-a");
  ads().ShowRewardedAd({});
  seconds(5);
  closeAd();
  seconds(1.1);
  EXPECT_EQ(unitOf(ads()._rewardedAd), "r-b");
}

struct EveryCase {
  int couter;
  std::vector<bool> shows;  // requests 1..6, each finding an ad loaded
};

TEST_F(Ads, AnInterstitialShowsOnEveryNthRequestThatFindsOneLoaded) {
  const EveryCase cases[] = {
      {0, {true, true, true, true, true, true}},  // 0 is read as 1
      {3, {false, false, true, false, false, true}},
  };
  for (const EveryCase& c : cases) {
    SCOPED_TRACE(c.couter);
    AdsSettings s;
    s.probeUrl = kProbe;
    s.testDeviceId = "T";
    s.bundled.data = interstitials({"i-a", "i-b"}, c.couter);
    play(s);
    EXPECT_EQ(ads().config.data.couter_intrestial, std::max(1, c.couter));
    std::vector<bool> shows;
    for (int k = 0; k < 6; ++k) {
      seconds(1.1);
      ads().ShowInterstitial();
      shows.push_back(adShown());
      if (adShown()) {
        EXPECT_FALSE(closeShown());
        seconds(2.9);
        EXPECT_FALSE(closeShown());
        seconds(0.1);
        EXPECT_TRUE(closeShown());
        closeAd();
      }
    }
    EXPECT_EQ(shows, c.shows);
    EXPECT_EQ(ads().interCounter, 6);
  }
}

TEST_F(Ads, TheLevelUpDialogShowsTheInterstitialFromLevelFive) {
  playWith(interstitials({"i-a"}));
  seconds(1.1);
  auto reach = [&](int level) {
    store.setInt(keys::level, level - 1);
    store.setInt(keys::kinhnghiem, 0);
    manager().TangKinhNghiem(store.getInt(keys::kinhnghiemmax));
    frames(1);
    click("dialogLenLV/DongLenlv");
  };
  reach(4);
  EXPECT_FALSE(adShown());
  reach(5);
  EXPECT_TRUE(adShown());
}

// ---- rewarded videos -----------------------------------------------------------------------

TEST_F(Ads, ARewardedRequestWithNothingLoadedAnswersFalseAtOnceAndStartsLoading) {
  playWith(rewarded({"fail-r", "r-b", "r-c"}));
  seconds(2.1);  // the walk: fail-r, then r-b
  EXPECT_EQ(unitOf(ads()._rewardedAd), "r-b");
  ads()._rewardedAd.reset();  // as if never loaded
  Answers a;
  ads().ShowRewardedAd(a.callback());
  EXPECT_EQ(a.got, std::vector<bool>{false});  // before any frame
  EXPECT_EQ(ads().reward_Squ_Counter, 1);
  EXPECT_EQ(sdk->loads().back(), "r-b");
  seconds(1.1);
  EXPECT_TRUE(ads().rewardedAdLoaded());
  EXPECT_EQ(a.got, std::vector<bool>{false});

  // Switched off: never an answer, nothing loaded.
  AdsConfig::Data off = rewarded({"r-a"});
  off.is_rewarded = false;
  playWith(off);
  Answers b;
  ads().ShowRewardedAd(b.callback());
  seconds(2);
  EXPECT_TRUE(b.got.empty());
  EXPECT_TRUE(sdk->loads().empty());
  EXPECT_FALSE(ads().rewardedAdLoaded());
  EXPECT_FALSE(rewardedAdLoaded(game->the<AdsService>()));
}

TEST_F(Ads, TheRewardComesOnlyAfterFiveSecondsOfVideo) {
  playWith(rewarded({"r-a", "r-b"}));
  seconds(1.1);
  Answers early;
  ads().ShowRewardedAd(early.callback());
  ASSERT_TRUE(adShown());
  EXPECT_TRUE(ads().isAppopenManual);
  EXPECT_FALSE(ads().rewardedAdLoaded());  // the one on screen cannot be offered again
  EXPECT_TRUE(closeShown());               // a video can be left at any time...
  seconds(4.5);
  closeAd();  // ...but then earns nothing
  seconds(6);
  EXPECT_TRUE(early.got.empty());

  ASSERT_TRUE(ads().rewardedAdLoaded());
  Answers full;
  ads().ShowRewardedAd(full.callback());
  seconds(4.9);
  EXPECT_TRUE(full.got.empty());
  seconds(0.15);
  EXPECT_EQ(full.got, std::vector<bool>{true});
  EXPECT_TRUE(adShown());  // the viewer closes it
  seconds(3);
  closeAd();
  seconds(2);
  EXPECT_EQ(full.got, std::vector<bool>{true});
}

// A second load of the same format must not take the video the player is watching away.
TEST_F(Ads, AVideoOnScreenKeepsItsRewardWhenANewerOneArrives) {
  playWith(rewarded({"fail-r", "r-b", "r-c"}));
  seconds(3.5);  // the walk ends on r-b
  ads()._rewardedAd.reset();
  Answers none;
  ads().ShowRewardedAd(none.callback());  // loads r-b
  seconds(0.5);
  ads().ShowRewardedAd(none.callback());  // and r-c behind it
  EXPECT_EQ(none.got, (std::vector<bool>{false, false}));
  seconds(0.6);  // r-b has arrived, r-c not yet
  ASSERT_TRUE(ads().rewardedAdLoaded());
  Answers watched;
  ads().ShowRewardedAd(watched.callback());
  ASSERT_TRUE(adShown());
  seconds(5.1);
  EXPECT_EQ(watched.got, std::vector<bool>{true});
  closeAd();
}

// ---- the overlay ---------------------------------------------------------------------------

TEST_F(Ads, AShownAdCoversTheWholeScreenAndSaysItIsAnAdvertisement) {
  for (const char* lang : {"en", "vi"}) {
    SCOPED_TRACE(lang);
    device.lang = lang;
    playWith(interstitials({"i-a"}));
    seconds(1.1);
    ads().ShowInterstitial();
    Node* o = overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->sortingOrder.value_or(0), 1000);
    for (Vec2 p : {Vec2{2, 2}, Vec2{1278, 2}, Vec2{640, 360}, Vec2{2, 718}, Vec2{1278, 718}, Vec2{60, 40}}) {
      Node* hit = game->input().hitTest(p);
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit == o || hit->isDescendantOf(o)) << hit->path();
    }
    EXPECT_EQ(find("AdOverlay/txtTitle")->label->text, std::string(lang) == "vi" ? "Quảng cáo" : "Advertisement");
    EXPECT_FALSE(find("AdOverlay/txtCountdown")->label->text.empty());
    seconds(3);
    closeAd();
    EXPECT_EQ(overlay(), nullptr);
  }
}

TEST_F(Ads, ClosingTheGameWithAnAdOnScreenEndsCleanly) {
  playWith(rewarded({"r-a"}));
  seconds(1.1);
  Answers a;
  ads().ShowRewardedAd(a.callback());
  seconds(2);
  game->close();
  game.reset();
  EXPECT_TRUE(a.got.empty());
}

// ---- app-open ads --------------------------------------------------------------------------

namespace {

AdsConfig::Data appOpenAndVideos() {
  AdsConfig::Data d = rewarded({"r-a", "r-b"});
  d.is_open = true;
  d.open_ad = {"o-a", "o-b"};
  return d;
}

}  // namespace

TEST_F(Ads, TheAppOpenAdShowsOnceReadyAtStartAndTheFlagClearsAFractionAfterItCloses) {
  playWith(appOpenAndVideos());
  EXPECT_TRUE(ads().isAppopenManual);  // set by the start-up load
  seconds(1.1);
  ASSERT_TRUE(adShown());
  EXPECT_FALSE(ads().isFirstAppOpen);
  seconds(3);
  closeAd();
  EXPECT_TRUE(ads().isAppopenManual);
  seconds(0.55);
  EXPECT_TRUE(ads().isAppopenManual);
  seconds(0.1);
  EXPECT_FALSE(ads().isAppopenManual);
}

TEST_F(Ads, ReturningAfterAVideoShowsNoAppOpenAdButComingBackLaterDoes) {
  playWith(appOpenAndVideos());
  seconds(1.1);
  seconds(3);
  closeAd();  // the start-up app-open ad
  seconds(1.1);
  ASSERT_TRUE(ads().rewardedAdLoaded());
  ASSERT_NE(ads()._appOpenAd, nullptr);

  // A phone's ad screen sends the game to the background; it comes back as the ad closes.
  ads().ShowRewardedAd({});
  lifecycle.enterBackground();
  seconds(5);
  closeAd();
  lifecycle.enterForeground();
  seconds(0.3);
  EXPECT_FALSE(adShown());
  seconds(1);
  EXPECT_FALSE(ads().isAppopenManual);

  // Later the player leaves for the home screen and comes back.
  lifecycle.enterBackground();
  seconds(1);
  lifecycle.enterForeground();
  EXPECT_TRUE(adShown());
  EXPECT_EQ(find("AdOverlay/txtUnit")->label->text, "o-b");
}

TEST_F(Ads, ComingBackWithNoAppOpenAdLoadedLoadsOneForTheNextTime) {
  AdsConfig::Data d = appOpenAndVideos();
  d.open_ad = {"o-a"};
  playWith(d);
  seconds(1.1);
  ASSERT_TRUE(adShown());
  seconds(3);
  closeAd();
  seconds(1.5);  // the next one has loaded and the flag is clear
  ASSERT_NE(ads()._appOpenAd, nullptr);
  ads()._appOpenAd->destroy();
  ads()._appOpenAd.reset();  // as if it had expired
  size_t loads = sdk->loads().size();
  lifecycle.enterBackground();
  lifecycle.enterForeground();
  EXPECT_FALSE(adShown());
  EXPECT_EQ(sdk->loads().size(), loads + 1);
  seconds(1.1);
  EXPECT_FALSE(adShown());  // loaded, not shown
  lifecycle.enterBackground();
  lifecycle.enterForeground();
  EXPECT_TRUE(adShown());
}

// Closing the game in-process cuts the service's lifecycle listener: a later report reaches
// no dead object, and a game opened again still hears it.
TEST_F(Ads, AClosedGameHearsNoLifecycleReportAndAReopenedOneStillDoes) {
  playWith(appOpenAndVideos());
  seconds(1.1);
  seconds(3);
  closeAd();
  game->close();
  lifecycle.enterBackground();
  lifecycle.enterForeground();
  playWith(appOpenAndVideos());
  seconds(1.1);
  seconds(3);
  closeAd();
  seconds(1.5);
  lifecycle.enterBackground();
  lifecycle.enterForeground();
  EXPECT_TRUE(adShown());
}

// ---- installation --------------------------------------------------------------------------

TEST_F(Ads, AGameWithoutABackendHasNoAdvertisingAndTheFirstServiceStays) {
  startGame();
  EXPECT_EQ(game->the<Admanager>(), nullptr);
  EXPECT_EQ(game->the<AdsService>(), nullptr);
  EXPECT_EQ(installAdmanager(*game), nullptr);

  playWith(rewarded({"r-a"}));
  Admanager* first = game->the<Admanager>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(game->the<AdsService>(), static_cast<AdsService*>(first));
  EXPECT_EQ(installAdmanager(*game), first);
  EXPECT_EQ(game->scene().findAll("Admanager").size(), 1u);
}
