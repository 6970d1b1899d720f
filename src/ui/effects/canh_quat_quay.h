// A decorative fan turning on a building's view: its blades circle the hub, the angle falling
// by `speed` degrees a second.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class CanhQuatQuay : public Behaviour {
 public:
  float z = 0;        // current angle in degrees
  float speed = 100;  // degrees a second

  // A fan of the given radius (world units) at pos under parent, drawn at draw order `order`.
  static CanhQuatQuay* build(Node& parent, Vec2 pos, float radius, int order);

  void update(double dt) override;
  // Places the blades at the current angle.
  void turn();

  static constexpr int kBlades = 3;
  static constexpr int kDotsPerBlade = 4;

 private:
  float radius_ = 0.5f;
  std::vector<Node*> dots_;  // blade k's dots, hub outward
};

}  // namespace farmisle
