// A guide character at the bottom of the screen with a speech bubble. It steps in when it
// is given a line and steps out when it leaves; tapping it runs what its builder gave (the
// tour's next step, or the end of an announcement). The tour's guide speaks over the dialogs.
// An announcement's guide never covers one: it stands under the dialogs opened after it, and
// the player's next press elsewhere ends it as a tap on it would.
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

  // Shows the guide saying `text` (already in the player's language) for the tour, or for an
  // announcement.
  void show(const std::string& text);
  void announce(const std::string& text);
  // Steps out and hides 0.7 seconds later.
  void leave();
  void update(double dt) override;

  static constexpr double kLeaveSeconds = 0.7;
  static constexpr int kTourOrder = 160;        // over the dialogs and the tour's dimmer
  static constexpr int kAnnouncementOrder = 0;  // with the HUD, under every dialog
  static constexpr float kStepDistance = 300;   // how far below its place it enters from

 private:
  void speak(const std::string& text, bool announcing);
  Vec2 rest_{};
  TaskHandle hide_;
  bool announcing_ = false;  // speaking for a level, not for the tour
  double shownAt_ = 0;
};

}  // namespace farmisle
