// The hook through which other subsystems give buildings their behaviour. A subsystem
// registers an installer for a category and catalogue id (or any id); every building of that
// kind gets it when its node is made, whether restored at start, pre-placed in the scene or
// fresh from the shop, and buildings already on the map get it when it is registered.
//
//   game.need<BuildingInstallers>().add(GridObject::Loai::nhadacbiet, 0,
//       [&m](Node& plot, GridObject&) { installFieldPlot(plot, m); });
//
// An installer adds its own children after child 3 of the building template and attaches its
// behaviours to the building's node. It runs once per building and installer.
#pragma once

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "world/grid_object.h"

namespace farmisle {

class Game;

class BuildingInstallers : public Behaviour {
 public:
  using Installer = std::function<void(Node& building, GridObject& grid)>;
  static constexpr int kAnyId = -1;

  // Adds an installer for buildings of `loai` and catalogue `id` (kAnyId: every id).
  void add(GridObject::Loai loai, int id, Installer fn);
  // Runs every installer that matches the building (the building template calls it).
  void install(Node& building, GridObject& grid) const;
  size_t size() const { return entries_.size(); }

  // Creates the game's single BuildingInstallers on `host`.
  static BuildingInstallers* create(Node& host);

 private:
  struct Entry {
    GridObject::Loai loai;
    int id;
    Installer fn;
  };
  static bool matches(const Entry& e, const GridObject& g) {
    return e.loai == g.loai && (e.id == kAnyId || e.id == g.id);
  }
  std::vector<Entry> entries_;
};

}  // namespace farmisle
