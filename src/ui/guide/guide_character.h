// A guide character at the bottom of the screen with a speech bubble. It steps in when it
// is given a line and steps out when it leaves; tapping it runs what its builder gave (the
// tour's next step, or the end of an announcement).
#pragma once

#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;

class GuideCharacter : public Behaviour {
 public:
  // Builds a hidden guide under the overlay; `mirrored` puts it at the right-hand side. A tap
  // on it runs `tapped`.
  static GuideCharacter* build(Game& game, const std::string& name, const std::string& textName, bool mirrored,
                               std::function<void()> tapped);

  Node* txtTalk = nullptr;
  bool divao = false;  // leaving

  // Shows the guide saying `text` (already in the player's language).
  void show(const std::string& text);
  // Steps out and hides 0.7 seconds later.
  void leave();

  static constexpr double kLeaveSeconds = 0.7;
  static constexpr int kSortingOrder = 160;
  static constexpr float kStepDistance = 300;  // how far below its place it enters from

 private:
  Vec2 rest_{};
  TaskHandle hide_;
};

}  // namespace farmisle
