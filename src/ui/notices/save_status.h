// Tells the player about the save itself: a damaged save found at start (it was kept beside
// the new game, and where), and frames that cannot reach the disk (a full disk, a save held by
// another program): told when it starts and again every little while as long as it lasts.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/store/save_store.h"

namespace farmisle {

class Game;

class SaveStatus : public Behaviour {
 public:
  // Adds the status under the notice layer "thongbaocanvas".
  static void install(Game& game);

  void start() override;
  void update(double dt) override;

  static constexpr double kRepeat = 20.0;    // seconds between reminders while saving fails
  static constexpr double kLife = 4.0;       // seconds a message stays
  static constexpr double kLongLife = 10.0;  // the damaged save's message with a backup to go back to

 private:
  void show(const std::string& text, Vec2 panel, double life);
  SaveStore::Problem shown_ = SaveStore::Problem::none;
  double sinceShown_ = 0;
};

// The player's line for a save problem, in the game's language ("" for none).
std::string saveProblemText(SaveStore::Problem problem, Game& game);
// The player's line for a damaged save kept at `movedTo`.
std::string movedAsideText(const std::string& movedTo, Game& game);

}  // namespace farmisle
