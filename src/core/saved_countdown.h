// A timer of the island that runs on the wall clock (a crop, a construction site, a factory's
// product, an animal eating, a boat's trip, a market stall, a garage job): its seconds left and
// the game clock they were read at, kept under the timer's two saved keys. The timer ticks
// once a second itself and saves through here; when the island opens again, the seconds left
// are the saved ones less the time that passed (`Manager::elapsedSince`). What it shows and
// what finishing it now costs are the same for every timer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/finish_now.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;

class SavedCountdown {
 public:
  SavedCountdown(std::string leftKey, std::string clockKey) : left_(std::move(leftKey)), clock_(std::move(clockKey)) {}

  // Saves the seconds left (a timer that has run out saves 0) and the game clock now.
  void save(Game& game, int32_t secondsLeft) const;
  // The seconds left now: the saved ones less the time that passed since they were saved;
  // 0 when the timer ran out meanwhile.
  int32_t secondsLeft(Game& game) const;
  // The keys a finish now writes: 0 seconds left, read at the clock now.
  FinishedTimer finished() const { return {left_, clock_, ""}; }
  // Finishing now with gold (the price of `secondsLeft`) or a watched video: the finished state
  // is saved in the frame it is paid, then `finish` runs (core/finish_now.h).
  bool finishWithGold(Manager& m, int32_t secondsLeft, std::optional<Vec2> noticeAt,
                      const std::function<void()>& finish) const {
    return finishNowWithGold(m, goldPrice(secondsLeft), finished(), noticeAt, finish);
  }
  void finishWithVideo(Manager& m, const std::function<void()>& finish) const {
    finishNowWithVideo(m, finished(), finish);
  }

  // Whole minutes left, plus one: 1 gold for the last minute, 2 from 60 seconds on.
  static int32_t goldPrice(int32_t secondsLeft) { return secondsLeft / 60 + 1; }
  // "2m 5s" for 125 seconds; a timer that has run out reads "0m 0s".
  static std::string text(int32_t secondsLeft);

 private:
  std::string left_;
  std::string clock_;
};

}  // namespace farmisle
