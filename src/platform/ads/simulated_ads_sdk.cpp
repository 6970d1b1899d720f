/*
 * Imitates an ad network with the game's scheduler and an event queue. load waits on the scheduler
 * and then posts its result; show opens the overlay, whose hooks post the ad's events; poll drains
 * the queue, and that is where the game's callbacks run. The SDK object owns the shared Network
 * state, while ads, load timers and overlay hooks reach it through weak pointers and do nothing
 * once it is gone.
 */
#include "platform/ads/simulated_ads_sdk.h"

#include "platform/ads/simulated_ad_overlay.h"
#include "platform/game.h"
#include "platform/http/main_thread_queue.h"

namespace farmisle {

// What the network and the ads it loaded share. Ads and their screens hold it weakly, so an
// ad kept after the network is gone is simply dead.
struct SimulatedAdsSdk::Network {
  explicit Network(Game& g) : game(g) {}
  Game& game;
  MainThreadQueue events;
  std::vector<std::string> testDevices;
  std::vector<std::string> loads;
  bool initialized = false;
  // One flag for the whole network: while an ad is on screen, canShowAd is false for the others
  // too.
  bool showing = false;
};

class SimulatedAdsSdk::SimulatedAd final : public Ad, public std::enable_shared_from_this<SimulatedAd> {
 public:
  SimulatedAd(std::weak_ptr<Network> net, AdFormat format, std::string unit)
      : net_(std::move(net)), format_(format), unit_(std::move(unit)) {}

  AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unit_; }

  bool canShowAd() const override {
    auto net = net_.lock();
    return net && !shown_ && !destroyed_ && !net->showing;
  }

  void show(std::function<void()> onReward) override {
    auto net = net_.lock();
    // A refused show returns silently, and its onReward is dropped without being called.
    if (!net || !canShowAd()) return;
    shown_ = true;
    net->showing = true;
    onReward_ = std::move(onReward);
    std::weak_ptr<SimulatedAd> self = weak_from_this();
    std::weak_ptr<Network> weakNet = net_;
    // Each event is queued, as a real network's would be, and dropped if the ad was
    // destroyed before it arrives.
    auto queue = [self, weakNet](void (SimulatedAd::*event)()) {
      // Works in two steps: the overlay calls the outer function, which only posts; the inner one
      // runs when the queue is drained and looks the ad up again.
      return [self, weakNet, event] {
        if (auto n = weakNet.lock())
          n->events.post([self, event] {
            if (auto ad = self.lock()) ((*ad).*event)();
          });
      };
    };
    SimulatedAdOverlay::Hooks hooks;
    if (format_ == AdFormat::Rewarded) hooks.rewardEarned = queue(&SimulatedAd::earned);
    auto closed = queue(&SimulatedAd::closed);
    hooks.closed = [weakNet, closed] {
      // Cleared at once rather than queued, so a contentClosed handler can already show the next
      // ad.
      if (auto n = weakNet.lock()) n->showing = false;
      closed();
    };
    // Frees the screen without a contentClosed event, since the viewer closed nothing.
    hooks.gone = [weakNet] {
      if (auto n = weakNet.lock()) n->showing = false;
    };
    SimulatedAdOverlay::open(net->game, format_, unit_, {kClosableAfter, kRewardAfter}, std::move(hooks));
    net->events.post([self] {
      if (auto ad = self.lock()) ad->opened();
    });
  }

  void setEvents(AdEvents events) override {
    if (!destroyed_) events_ = std::move(events);
  }

  // Does not take down an overlay already on screen; its hooks still clear showing when it goes.
  void destroy() override {
    destroyed_ = true;
    events_ = {};
    onReward_ = {};
  }

 private:
  void opened() {
    if (!destroyed_ && events_.contentOpened) events_.contentOpened();
  }
  void earned() {
    if (destroyed_ || !onReward_) return;
    // Moved out first, so a callback that destroys the ad does not destroy the function being run.
    auto fn = std::move(onReward_);
    onReward_ = {};
    fn();
  }
  void closed() {
    if (!destroyed_ && events_.contentClosed) events_.contentClosed();
  }

  std::weak_ptr<Network> net_;
  AdFormat format_;
  std::string unit_;
  bool shown_ = false;
  bool destroyed_ = false;
  AdEvents events_;
  std::function<void()> onReward_;
};

SimulatedAdsSdk::SimulatedAdsSdk(Game& game) : net_(std::make_shared<Network>(game)) {}

// Pending loads were scheduled with this object as owner, so they end here without an answer.
SimulatedAdsSdk::~SimulatedAdsSdk() { net_->game.scheduler().cancelOwner(this); }

void SimulatedAdsSdk::setTestDeviceIds(std::vector<std::string> ids) { net_->testDevices = std::move(ids); }

void SimulatedAdsSdk::initialize(std::function<void()> done) {
  net_->initialized = true;
  if (done) net_->events.post(std::move(done));
}

void SimulatedAdsSdk::load(AdFormat format, const std::string& unitId, const AdRequest& /*request*/,
                           LoadCallback done) {
  // Recorded at the request, so loads that fail later are listed too.
  net_->loads.push_back(unitId);
  std::weak_ptr<Network> weakNet = net_;
  net_->game.scheduler().after(
      kLoadSeconds,
      [weakNet, format, unitId, done = std::move(done)] {
        auto net = weakNet.lock();
        if (!net || !done) return;
        if (unitId.starts_with("fail")) {
          net->events.post([done, unitId] { done(nullptr, "no fill for unit " + unitId); });
          return;
        }
        auto ad = std::make_shared<SimulatedAd>(weakNet, format, unitId);
        // The queued function holds the ad; unless done keeps the pointer, the ad dies after
        // delivery.
        net->events.post([done, ad] { done(ad, ""); });
      },
      this);
}

void SimulatedAdsSdk::poll() { net_->events.drain(); }

const std::vector<std::string>& SimulatedAdsSdk::testDeviceIds() const { return net_->testDevices; }
bool SimulatedAdsSdk::initialized() const { return net_->initialized; }
const std::vector<std::string>& SimulatedAdsSdk::loads() const { return net_->loads; }
bool SimulatedAdsSdk::showing() const { return net_->showing; }

}  // namespace farmisle
