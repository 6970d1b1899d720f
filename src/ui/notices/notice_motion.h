// How a notice moves during its second: it drifts upward and fades out at the end.
// A notice raised over the map stays just above its world point while the camera moves, and
// whole inside the screen's safe area when that point is near an edge or off the screen.
#pragma once

#include <optional>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class NoticeMotion : public Behaviour {
 public:
  std::optional<Vec2> worldPoint;         // stand above this map point; else stay where placed
  static constexpr float kClearance = 8;  // between the point and the notice's lower edge
  double life = 1.0;

  void start() override;
  void update(double dt) override;

 private:
  void place();
  Vec2 base_{};
  double age_ = 0;
  Color panelTint_{}, textColor_{}, textOutline_{};
};

}  // namespace farmisle
