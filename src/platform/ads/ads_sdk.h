// The advertising network as the game's advertising service uses it: configure test devices,
// initialise, load full-screen ads by unit id, ask whether a loaded ad can be shown, show it,
// and hear that the viewer earned the reward or closed the ad. Every callback and event runs
// on the main thread, from poll(), which the owner calls once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace farmisle {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

enum class AdOrientation { Landscape, Portrait };

struct AdRequest {
  AdOrientation orientation = AdOrientation::Landscape;  // app-open ads are laid out for it
};

// What a loaded ad tells about itself while and after it is shown.
struct AdEvents {
  std::function<void()> contentOpened;
  std::function<void()> contentClosed;  // the viewer closed the full-screen ad
};

// One loaded ad; shown at most once.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  // Whether show() would put it on screen now.
  virtual bool canShowAd() const = 0;
  // Shows it full screen. A rewarded ad calls `onReward` once the viewer has earned it.
  virtual void show(std::function<void()> onReward = {}) = 0;
  virtual void setEvents(AdEvents events) = 0;
  // Releases it: it can no longer be shown and none of its events or rewards arrive.
  virtual void destroy() = 0;
};

class AdsSdk {
 public:
  // The loaded ad, or null with the reason.
  using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::string& error)>;

  virtual ~AdsSdk() = default;
  // Devices that receive test ads only.
  virtual void setTestDeviceIds(std::vector<std::string> ids) = 0;
  virtual void initialize(std::function<void()> done) = 0;
  virtual void load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
  // Delivers load results, rewards and events that arrived since the last poll.
  virtual void poll() = 0;
};

}  // namespace farmisle
