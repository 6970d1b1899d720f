// The little bounce a HUD counter gives when a reward lands on it.
#pragma once

namespace farmisle {

class Game;
class Node;

// Swells the node to 1.3 times and back to its rest scale of 1 in a quarter of a second;
// a bounce during a bounce starts over from the current size.
void bounceCounter(Game& game, Node& node);

}  // namespace farmisle
