// A short burst of golden stars on the overlay: the collect sparkle over a map point
// (`hieuUng2`) and the one drawn above the dialogs (`HieuUng`). The node is removed by whoever
// spawned it (two seconds).
#pragma once

#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class Sparkle : public Behaviour {
 public:
  static Template hieuUng();

  std::optional<Vec2> worldPoint;  // stays over this map point while the camera moves

  void start() override;
  void update(double dt) override;

  static constexpr int kStars = 10;
  static constexpr double kLife = 0.9;

 private:
  struct Star {
    Node* node;
    Vec2 direction;
    float reach;
  };
  std::vector<Star> stars_;
  double age_ = 0;
};

}  // namespace farmisle
