// A decorative gear turning on a factory's picture: a toothed wheel whose teeth circle the
// hub, the angle growing by `speed` x `chieu` degrees a second at every physics step.
#pragma once

#include <climits>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class BanhRang : public Behaviour {
 public:
  float z = 0;        // current angle in degrees
  float chieu = 1;    // direction factor; its sign gives the turning direction
  float speed = 100;  // degrees a second

  // A gear of the given radius (world units) at pos under parent.
  static BanhRang* build(Node& parent, Vec2 pos, float radius, float chieu);

  void fixedUpdate(double dt) override;
  // Places the teeth at the current angle, in front of the picture the gear stands on.
  void turn();

  static constexpr int kTeeth = 8;

 private:
  float radius_ = 0.3f;
  std::vector<Node*> teeth_;
  Node* hub_ = nullptr;
  // The picture's order the parts were last put in front of (nothing else sets their orders),
  // so a turn rewrites them only when the picture's order changed.
  int orderBase_ = INT_MIN;
};

}  // namespace farmisle
