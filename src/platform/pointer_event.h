// A pointer (finger or mouse) event as the game's objects receive it.
#pragma once

#include "platform/geometry.h"

namespace farmisle {

struct PointerEvent {
  Vec2 screen;       // logical screen pixels, y down
  Vec2 world;        // the same point on the map
  double time = 0;   // game time of the event
  Vec2 pressScreen;  // where the press began
  Vec2 pressWorld;
  double pressTime = 0;
};

}  // namespace farmisle
