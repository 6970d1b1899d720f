// An object of the scene that owns cells of the occupancy grid from the start: a prohibited
// zone, a land parcel. Such objects apply their cells before any building restored at start
// marks its own (an opened parcel clears its land, and the buildings standing on it must mark
// after that). Each applies once: when it starts, or earlier when the first building asks
// (`applySceneCells`).
#pragma once

namespace farmisle {

class Manager;

class SceneCells {
 public:
  virtual ~SceneCells() = default;
  void applyCellsOnce() {
    if (cellsApplied_) return;
    cellsApplied_ = true;
    applyCells();
  }
  bool cellsApplied() const { return cellsApplied_; }

 protected:
  // Marks (or clears) the object's cells in `Manager.myArray`.
  virtual void applyCells() = 0;

 private:
  bool cellsApplied_ = false;
};

// Every zone and land parcel applies its cells, once a game, before the first building restored
// at start marks its own; buildings call this before they mark.
void applySceneCells(Manager& manager);

}  // namespace farmisle
