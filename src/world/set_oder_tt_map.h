// A holder of map decorations: when it starts, each direct child is drawn by its height on the
// map (lower in front), through its own picture or else the pictures of its children 0 and 1.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class SetOderTTMap : public Behaviour {
 public:
  void start() override;
  // Orders one decoration.
  static void order(Node& decoration);
};

}  // namespace farmisle
