// The first scene: the island's title art with a progress bar and a percentage that run from
// 0 to 100 over exactly four seconds, whatever the play scene takes to prepare; then the play
// scene takes over.
#pragma once

#include <functional>
#include <string>

#include "platform/behaviour.h"

namespace farmisle {

class Game;
class Node;

class Loading : public Behaviour {
 public:
  Node* txt = nullptr;      // the percentage: "37 %"
  Node* txtLoad = nullptr;  // the caption, authored "Loading..."
  Node* fill = nullptr;     // the bar's filled part, 0..1
  int i = 0;

  static constexpr double kDuration = 4.0;

  std::function<void(Game&)> buildPlay;

  void start() override;
  void update(double dt) override;

  // The percentage label for a fill amount: rounded up, then " %".
  static std::string percentText(float fill);
  double timer() const { return timer_; }

 private:
  void show();
  double timer_ = 0;
  int framesAfterEnd_ = -1;  // frames since the bar reached the end; -1 while it runs
  bool handedOver_ = false;
};

// Builds the loading scene into the game's current (empty) scene. After four seconds and one
// more frame it loads the play scene (kPlaySceneName) with buildPlay.
void buildLoadingScene(Game& game, std::function<void(Game&)> buildPlay);

}  // namespace farmisle
