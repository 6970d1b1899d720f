// Finishing a running timer at once, with gold or a watched video (a construction site, a crop,
// an animal, a factory's product, a garage job).
//
// The payment and the timer's finished state are saved in the same frame: the store commits
// whole frames, so a close or a crash right after paying can never bring back the old time
// left with the gold already gone. A caller names the keys its timer keeps; `finish` then
// does the rest of the timer's own completion (pictures, listeners, the next step) at once,
// instead of leaving it to the timer's next tick.
//
//   finishNowWithGold(m, cost, {keys::time(n), keys::timethuc(n), ""}, at, [this] { ripen(); });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/geometry.h"

namespace farmisle {

class Manager;

// The saved keys of one timer that finishing writes; an empty key is skipped.
struct FinishedTimer {
  std::string left;   // its seconds left: saved as 0
  std::string clock;  // the clock it was read at: saved as `Manager::TimeThuc()`
  std::string done;   // a finished mark (`hoanthanhxay` + name): saved as 1
};

// Saves the finished state of the timer now.
void saveFinished(Manager& m, const FinishedTimer& t);

// Gold: when the balance covers `cost`, spends it, saves the finished state, runs `finish`
// and returns true; otherwise shows the not-enough-gold notice over the map at `noticeAt`, or
// on the overlay when it has none, and changes nothing.
bool finishNowWithGold(Manager& m, int32_t cost, const FinishedTimer& t, std::optional<Vec2> noticeAt,
                       const std::function<void()>& finish);

// A watched video's reward: saves the finished state and runs `finish`.
void finishNowWithVideo(Manager& m, const FinishedTimer& t, const std::function<void()>& finish);

}  // namespace farmisle
