// The press bounce of a map object: a quick tap in place (not over the interface, while no
// building is being placed) plays `click2` and squeezes the object's picture to 0.9 for a
// tenth of a second. A longer press or a drag (the player panning) gives nothing, and a tap
// during the bounce does not start it again. The object's own tap handling is separate.
#pragma once

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class HieuUngClickNha : public Behaviour {
 public:
  double mouseTime = 0;  // when the pointer was pressed
  Vec2 vitricu{0, 0};    // where, on the screen
  bool checkClick = false;
  Node* target = nullptr;  // what squeezes (the object's picture); its own node when unset

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  static constexpr float kMaxDistance = 0.5f;  // map units
  static constexpr double kMaxSeconds = 0.2, kBounceSeconds = 0.1;
  static constexpr float kSqueeze = 0.9f;

 private:
  Vec2 rest_{1, 1};
  TaskHandle back_;
};

}  // namespace farmisle
