// A road tile on the map, drawn by the player ("duong" + k, its position saved under
// `x`/`y` + name) or placed with the island (`coSan`; its removal is remembered under `huy` +
// name). When it starts it takes its cell in both grids, may bring a car (one tile in six at
// start), and joins its picture to the road tiles around it.
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class ObDuong : public Behaviour {
 public:
  bool coSan = false;
  int x = -1, y = -1;  // its cell, once started

  void start() override;
  // Takes the tile away (removal mode): the save forgets it, its cell is free.
  void huy();
  // Shows the road piece that joins the neighbours in `mask`.
  void setPiece(int mask);
  int piece() const { return piece_; }

 private:
  int piece_ = -1;
};

}  // namespace farmisle
