// Where a picture is seen inside the box it is drawn in. Only the drawing side knows the
// pixels; the hit test asks it, so a tap on a map object lands on what the player sees of it.
// Without one registered, a picture fills its whole box.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace farmisle {

class PictureShapes {
 public:
  virtual ~PictureShapes() = default;
  // Whether the picture, drawn unmirrored into a box of `box` (any unit), is seen at `at`:
  // fractions of the box's width from its left and of its height from its top.
  virtual bool covers(const std::string& picture, Vec2 box, Vec2 at) = 0;
};

}  // namespace farmisle
