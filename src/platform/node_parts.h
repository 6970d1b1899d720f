// The optional visual and interactive parts a node can carry.
#pragma once

#include <functional>
#include <string>

#include "platform/geometry.h"

namespace farmisle {

// How a sprite's fill amount hides part of the picture (bars, timers).
enum class FillMode { None, Horizontal, Vertical, Radial };

// A picture drawn over the node's rectangle. Pictures are ids such as "emoji:1F33D" or
// "shape:panel"; the renderer knows how to draw each.
struct Sprite {
  std::string picture;
  int order = 0;      // draw order within its layer; higher draws later (in front)
  std::string layer;  // named draw layer ("" default)
  Color tint = colors::white;
  FillMode fillMode = FillMode::None;
  float fill = 1.0f;  // 0..1, used with fillMode
  bool flipX = false;
  bool grey = false;     // drawn desaturated (locked faces)
  bool raycast = false;  // an overlay sprite that catches the pointer (panels, dimmers)
  float corner = 0;      // corner radius for drawn shapes
};

enum class TextAlign { Left, Centre, Right };

struct Label {
  std::string text;
  float size = 24;  // font size in logical pixels
  Color color = colors::black;
  Color outline = colors::clear;
  bool bold = false;
  TextAlign align = TextAlign::Centre;
  bool wrap = false;  // wrap within the node's width
};

// A clickable interface element. Disabled buttons swallow the click but run nothing.
struct Button {
  std::function<void()> action;
  bool enabled = true;
};

// A tap target on the map, or a trigger area when `trigger` is set. Its rectangle is the
// node's rectangle unless `size` is non-zero.
struct Area {
  bool trigger = false;
  int layer = 0;  // collision layer: trigger areas only meet areas of the same layer
  Vec2 size{0, 0};
  Vec2 offset{0, 0};
};

}  // namespace farmisle
