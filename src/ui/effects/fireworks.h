// Fireworks over a map point: three bursts of coloured sparks that fall and fade. The node
// is removed by whoever spawned it (two seconds, `Manager.BanPhaoHoa`).
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class Fireworks : public Behaviour {
 public:
  static Template phaoHoa();

  void start() override;
  void update(double dt) override;

  static constexpr int kSparks = 16;
  static constexpr int kDrawOrder = 100000;  // in front of every map object

 private:
  struct Spark {
    Node* node;
    Vec2 velocity;
    double born;
    Color colour;
  };
  void burst(Vec2 at);
  std::vector<Spark> sparks_;
  double age_ = 0;
};

}  // namespace farmisle
