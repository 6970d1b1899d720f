// A land parcel (`OdatMoRong`): a rectangle of cells that starts locked (`unLock` 0, its cells
// taken), becomes buyable when a neighbour opens (1: a balloon over it, tapping it opens
// DialogMoRongDat) and is open once bought (2: cells free, `damorong` + name saved). Locked
// land is drawn wooded and dim; buyable land is drawn lighter under its balloon, so the
// player sees at a glance what can be bought next.
//
// Children by index: 0 "land" the locked land's picture (the fireworks start there), 1 "bong"
// the balloon.
#pragma once

#include <string>
#include <vector>

#include "core/grid_geometry.h"
#include "platform/behaviour.h"
#include "world/map_tap.h"
#include "world/scene_cells.h"

namespace farmisle {

class Game;
class Manager;
struct ParcelLayout;

class OdatMoRong : public Behaviour, public SceneCells {
 public:
  // ---- fields
  GridSettings grid;  // sizeX x sizeZ is the parcel
  std::vector<std::string> tiepGiap;
  int32_t unLock = 0;  // 0 locked, 1 buyable, 2 open

  static constexpr Color kLockedTint{168, 184, 160, 255};
  static constexpr Color kBuyableTint{255, 255, 255, 255};

  // ---- lifecycle and pointer
  void start() override;
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

  // ---- operations
  void MoKhoa();
  void BatBongBay();
  void setArrayVe0();
  void check();
  bool opened() const;  // open from the scene or bought

 protected:
  void applyCells() override;

 private:
  void showLook();
  void open(bool clearCells);
  OdatMoRong* neighbour(const std::string& name) const;
  MapTap tap_{0.2f};
};

// Puts a parcel of the island on the map at its cell, with its picture, balloon and tap area.
Node* placeLandParcel(Game& game, const Manager& manager, const ParcelLayout& parcel);

}  // namespace farmisle
