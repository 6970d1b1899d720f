// The factories' map pictures ("shape:bakery", ...), painted in the colour-emoji manner of the
// other buildings: a front wall turned a little to the viewer with its side in shade, a roof,
// windows and a door, and what marks the trade (a chimney, an awning, a silo or tanks). The
// feed mill keeps the factory emoji; every other factory has a look of its own.
#pragma once

#include <string_view>
#include <vector>

#include "app/pixel_canvas.h"

namespace farmisle {

class BuildingArt {
 public:
  // The shape names of the factories' pictures.
  static const std::vector<std::string_view>& names();
  static bool has(std::string_view name);
  // Paints the building `name` standing in `r` (its feet near the bottom edge).
  static void paint(PixelCanvas& canvas, Rect r, std::string_view name, bool grey);
};

}  // namespace farmisle
