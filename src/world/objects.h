// The layout tool (`Objects.ve`), a development aid for dressing the map (with --dev): while it
// paints, pressing or dragging over the map drops a copy of template `id` on the centre of each
// cell the pointer crosses, named after the template and the cell ("tt3" + nx + nz).
#pragma once

#include <string>
#include <vector>

#include "core/grid_geometry.h"
#include "platform/behaviour.h"
#include "platform/scene.h"

namespace farmisle {

class Game;
class Manager;

class Objects : public Behaviour {
 public:
  struct Entry {
    std::string name;
    Template make;
  };
  std::vector<Entry> mangOb;
  GridSettings grid;
  int id = 0;
  Vec2 target{1e9f, 1e9f};  // the cell centre placed last

  // Places a copy of mangOb[id] at the centre of the cell under a world point, unless that
  // centre was the last one placed. Returns the copy, or null.
  Node* ve(Vec2 mousepos);

  // Painting on and off: while on, the tool takes presses and drags on the map.
  void setPainting(bool on);
  bool painting() const { return painting_; }

  bool wantsDrag() const override { return painting_; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  // With --dev: the tool at the grid's origin, painting the decorations, and its button
  // "btnVe" (off, then each decoration in turn, then off again).
  static Objects* install(Game& game, Manager& manager);

 private:
  bool painting_ = false;
};

}  // namespace farmisle
