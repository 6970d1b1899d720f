// The feed being dragged out of the pen dialog: a picture with a small trigger area that
// offers its feed to each animal figure it enters.
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class ItemDuocKeo : public Behaviour {
 public:
  int id = 0;  // feed index

  static Template feed();
  void onTriggerEnter(Node& other) override;

  static constexpr float kSize = 92;      // pixels
  static constexpr float kAreaSize = 40;  // pixels
};

}  // namespace farmisle
