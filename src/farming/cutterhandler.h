// The cutter being dragged over the map: a ripe plot whose drop area it enters is harvested;
// growing and empty plots are passed over.
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class Cutterhandler : public Behaviour {
 public:
  // The dragged cutter's picture and its trigger area.
  static Template cutter();

  void onTriggerEnter(Node& other) override;

  static constexpr float kSize = 1.5f;
  static constexpr float kAreaSize = 0.5f;
  static constexpr int kDrawOrder = 200000;
  static constexpr char kPicture[] = "emoji:2702";
};

}  // namespace farmisle
