// The driver's session commands: the device the game runs on (its clock, language and seed,
// advertising), the game's starts and closes, and waiting on the virtual clock.
#include <utility>

#include "app/script_arguments.h"
#include "app/script_driver.h"

namespace farmisle {

void ScriptDriver::addSessionCommands() {
  addCommand("clock", [this](auto& a, std::string& e) {
    if (a.size() != 2) {
      e = "expects YYYY-MM-DD HH:MM:SS";
      return false;
    }
    LocalTime t;
    if (!parseLocalTime(a[0] + " " + a[1], t)) {
      e = "bad date and time: " + a[0] + " " + a[1];
      return false;
    }
    clock_.set(t);
    return true;
  });
  addCommand("lang", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e)) return false;
    if (a[0] != "vi" && a[0] != "en") {
      e = "lang takes vi or en";
      return false;
    }
    device_.lang = a[0];
    return true;
  });
  addCommand("seed", [this](auto& a, std::string& e) {
    long long v;
    if (!argumentCount(a, 1, e)) return false;
    if (!parseInt(a[0], v) || v < 0) {
      e = "seed takes a whole number";
      return false;
    }
    if (host_.running()) host_.game().random().seed(static_cast<uint64_t>(v));
    seed_ = static_cast<uint64_t>(v);
    return true;
  });
  // Scripts run without advertising (its app-open ad would cover every start) unless they
  // say "ads on", which gives the games started after it the simulated ad network.
  addCommand("ads", [this, backend = std::exchange(host_.ads, nullptr)](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e)) return false;
    if (a[0] != "on" && a[0] != "off") {
      e = "ads takes on or off";
      return false;
    }
    host_.ads = a[0] == "on" ? backend : nullptr;
    return true;
  });
  addCommand("start", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 0, e)) return false;
    openGame(false, 0);
    return true;
  });
  addCommand("boot", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 0, e)) return false;
    openGame(true, 0);
    return true;
  });
  addCommand("close", [this](auto& a, std::string& e) {
    double s;
    if (!argumentCount(a, 1, e)) return false;
    if (!parseSeconds(a[0], kLongestClose, s)) {
      e = "close takes seconds, up to " + std::to_string(static_cast<long long>(kLongestClose));
      return false;
    }
    openGame(false, s);
    return true;
  });
  addCommand("restart", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 0, e)) return false;
    openGame(false, 0);
    return true;
  });
  addCommand("wait", [this](auto& a, std::string& e) {
    double s;
    if (!argumentCount(a, 1, e) || !needGame(e)) return false;
    if (!parseSeconds(a[0], kLongestPlay, s)) {
      e = "wait takes seconds, up to " + std::to_string(static_cast<long long>(kLongestPlay));
      return false;
    }
    runSeconds(s);
    return true;
  });
}

// Closes the game if it runs, lets device time pass, and opens it again (at the loading
// screen when booting).
void ScriptDriver::openGame(bool boot, double closedSeconds) {
  host_.close();
  clock_.advance(closedSeconds);
  // The seed is in force before the scene is built: objects draw from it as they start.
  auto before = host_.onNewGame;
  host_.onNewGame = [this, before](Game& g) {
    if (before) before(g);
    if (seed_) g.random().seed(*seed_);
  };
  if (boot)
    host_.boot();
  else
    host_.start();
  host_.onNewGame = before;
  runFrames(1);
}

}  // namespace farmisle
