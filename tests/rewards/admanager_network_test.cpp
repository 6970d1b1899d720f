// The advertising service on the real network client against a local server that plays the
// probe page and the configuration endpoint: a good answer, a refused probe, an endpoint past
// the deadline, an answer past the size cap, and answers that are not a configuration.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/http/curl_http_client.h"
#include "platform/http/local_server.h"
#include "rewards/ads_fixture.h"

using namespace farmisle;
using namespace std::chrono_literals;

namespace {

const std::string kGood =
    R"({"status":"ok","message":"","data":{"rewarded_ad":["r-a"],"is_rewarded":true,"couter_intrestial":0}})";

struct Endpoint : farmisle::testing::LocalServer {
  Endpoint(std::string body, std::chrono::milliseconds delay) : body_(std::move(body)) {
    server.Get("/generate_204", [this](const httplib::Request&, httplib::Response& res) {
      ++probes;
      res.status = 204;
    });
    server.Post("/config", [this, delay](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        packageName = req.get_param_value("package_name");
      }
      ++posts;
      std::this_thread::sleep_for(delay);
      res.set_content(body_, "application/json");
    });
    start();
  }
  std::atomic<int> probes = 0;
  std::atomic<int> posts = 0;
  std::mutex mutex;
  std::string packageName;

 private:
  std::string body_;
};

struct NetCase {
  const char* name;
  std::string body;
  std::chrono::milliseconds delay;
  bool probeRefused;
  bool configured;
};

struct AdsOnTheNetwork : farmisle::testing::AdsFixture {
  // Plays frames, letting real time pass for the network, until `done` or `limit`.
  template <class F>
  void playUntil(F done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      frames(1);
      std::this_thread::sleep_for(1ms);
    }
  }
};

}  // namespace

TEST_F(AdsOnTheNetwork, OnlyAWholeTimelyConfigurationIsTakenIntoForce) {
  const NetCase cases[] = {
      {"good answer", kGood, 0ms, false, true},
      {"probe refused", kGood, 0ms, true, false},
      {"endpoint past the deadline", kGood, 700ms, false, false},
      {"answer past the cap", kGood + std::string((size_t{1} << 20), ' '), 0ms, false, false},
      {"cut short", kGood.substr(0, 40), 0ms, false, false},
      {"a list", "[" + kGood + "]", 0ms, false, false},
      {"an error page", "<html><body>502 Bad Gateway</body></html>", 0ms, false, false},
  };
  for (const NetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Endpoint local(c.body, c.delay);
    makeHttpClient = [] { return std::make_unique<CurlHttpClient>(CurlHttpOptions{300ms, 300ms, size_t{1} << 20}); };
    playOnline(local.url("/config"), c.probeRefused ? "http://127.0.0.1:1/generate_204" : local.url("/generate_204"));
    if (c.probeRefused) {
      playUntil([] { return false; }, 500ms);
      EXPECT_EQ(local.posts, 0);
      EXPECT_FALSE(sdk->initialized());
    } else {
      playUntil([&] { return local.posts > 0; }, 3000ms);
      ASSERT_EQ(local.posts, 1);
      EXPECT_EQ(local.probes, 1);
      {
        std::lock_guard lock(local.mutex);
        EXPECT_EQ(local.packageName, device.packageId());
      }
      // Long enough for the answer, or the deadline, to come through.
      playUntil([&] { return ads().config.data.is_rewarded; }, 800ms);
    }
    EXPECT_EQ(ads().config.data.is_rewarded, c.configured);
    EXPECT_EQ(ads().config.data.couter_intrestial, c.configured ? 1 : 0);
    if (c.configured) {
      seconds(1.1);
      EXPECT_TRUE(ads().rewardedAdLoaded());
    }
    game->close();
    game.reset();
  }
}
