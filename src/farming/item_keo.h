// The seed lifted out of the seed bar: it follows the pointer on the map, and every field plot
// whose drop area it enters is asked to plant its crop.
#pragma once

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class ItemKeo : public Behaviour {
 public:
  int id = 0;  // crop index

  // The seed's picture and its small trigger area.
  static Template seed();

  void onTriggerEnter(Node& other) override;

  static constexpr float kSize = 1.3f;  // world units
  static constexpr float kAreaSize = 0.4f;
  static constexpr int kDrawOrder = 200000;  // over every map object
};

}  // namespace farmisle
