// The drawn pictures ("shape:<name>" ids) painted at a size in pixels. The renderer keeps each
// painting as a texture; this file only knows how each shape looks.
//
// Interface shapes (drawn in the node's rectangle):
//   panel      rounded rectangle (corner = radius); panels that catch the pointer cast a shadow
//   button     rounded button with a darker lip and a highlight (corner = radius)
//   bar        rounded bar for tracks and fills (corner, else half the height)
//   circle     disc; a pressable one gets a lip like a button
//   ring       circle outline
//   rect, dimmer  plain rectangles (the renderer fills these directly)
//   shadow     soft dark ellipse
//   glow       radial glow (sun, highlights)
//   sky        vertical gradient from the tint to a pale tint
//   sea        water with moving wave crests (animated; drawn by the renderer each frame)
//   cloud      white puffy cloud
//   island     the title island: shallow ring, foam, beach and grass (the tint)
//   switchon, switchoff  the settings switches
//   sparkle    four-pointed star;  burst  firework burst;  arrow  upward arrow (lift)
//   check      check mark;  crate  wooden box (a building without a picture)
//   rake, nail, rooftile, shovel  tools and materials no emoji shows
//   hand       a pointing hand (the tutorial's hint); the tint, if any, is the skin
// Buildings (standing in the rectangle, feet at its bottom; see BuildingArt):
//   bakery, sugarmill, dairy, textilemill, juicepress, oilpress, snackbar, seafoodkitchen,
//   craftworkshop, restaurant   the factories' map pictures
// Map shapes (an isometric diamond inscribed in the rectangle):
//   tile       flat diamond in the tint (footprint tints);  grid  diamond outline
// Floor shapes (diamonds too, drawn as geometry into the renderer's cached floor, under
// every standing object; see FloorPainter):
//   field      tilled soil;  pen  fenced grass;  parcel  locked land (with trees standing on
//   it);  road  paving;  water  nothing (the sea is the map's background)
#pragma once

#include <string>
#include <string_view>

#include "app/pixel_canvas.h"

namespace farmisle {

struct ShapeStyle {
  Color tint = colors::white;
  float corner = 0;  // pixels
  bool grey = false;
  bool raised = false;     // casts a soft shadow below (panels that catch the pointer)
  bool pressable = false;  // a button: gets a lip
  float scale = 1;         // pixels per logical pixel, for line widths and shadows
};

struct ShapeImage {
  PixelCanvas canvas;
  int offsetX = 0, offsetY = 0;  // where the rectangle's top-left corner lies in the canvas
};

class ShapeArt {
 public:
  enum class Kind { Painted, Flat, Animated, Floor, Nothing, Unknown };
  static Kind kind(std::string_view name);
  // Paints a Painted shape of w x h pixels.
  static ShapeImage paint(std::string_view name, int w, int h, const ShapeStyle& style);
};

}  // namespace farmisle
