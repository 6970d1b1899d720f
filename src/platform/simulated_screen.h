// What the simulated services (the ad network, the store) draw their own screens with: plain
// texts and rounded shapes on scene nodes, in their own look rather than the game's widgets.
#pragma once

#include <string>

#include "platform/node.h"

namespace farmisle::simulated {

Node* text(Node& parent, const std::string& name, const std::string& s, Vec2 pos, Vec2 size, float font, Color c,
           bool bold = false);
Node* shape(Node& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size, Color tint,
            float corner);
// A dark cover over the whole screen that catches every press, at a draw order above the game.
Node* cover(Node& overlay, const std::string& name, Color tint, int sortingOrder);

}  // namespace farmisle::simulated
