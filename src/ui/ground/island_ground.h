// The island's ground, drawn under everything on the map: grass tiles in two close greens on
// every cell that is not water, a sandy beach with a darker bank, and a foam and shallow-water
// ring where the land meets the sea. The sea itself is the map's background.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class Game;
class Mesh;

class IslandGround : public Behaviour {
 public:
  static constexpr char kLayer[] = "ground";
  void start() override;
  // Rebuilds the ground from the Manager's grid and the island's water zones.
  void build();

 private:
  Mesh* mesh_ = nullptr;
};

// Adds the world node "Ground" (drawn first) with its IslandGround; it builds when it starts,
// after the Manager has sized the grid.
IslandGround* installIslandGround(Game& game);

}  // namespace farmisle
