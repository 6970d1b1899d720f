// Road drawing and the road network: the road-mode switch and its panel "dialogLamDuong",
// laying a tile on every tap on a free cell while road mode is on, removing the tile
// tapped while removal is on, the road grid `mangDuong` (0 no road, 1 road, 2 road taken by a
// car) beside the occupancy grid `myArray` (2 = road), and the cars spawned on the roads.
//
// Cars are capped: at most one per six road tiles present and never more than 12; the live
// count is kept in `sloto`. A car that vanishes (walled in at a dead end) is replaced a few
// seconds later by one starting at a road end, so the traffic stays at its cap. A car asked for is spawned at the
// controller's next update, when every tile started in the same frame has marked its cell, and only on a free road
// cell, which it reserves at once.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class Manager;
class ObDuong;
class OtoDi;

class VeDuong : public Behaviour {
 public:
  // ---- fields
  Node* dialogLamDuong = nullptr;  // shown while road mode is on
  Node* btnHuyDuong = nullptr;     // the removal switch on the panel
  Node* txtLamDuong = nullptr;     // the panel's hint
  std::vector<Template> mangXe;    // car templates

  int maxXe = 12;
  int duongMoiXe = 6;  // road tiles present per car allowed; every sixth tile laid asks for one

  // ---- road mode (the HUD's road button and the panel's removal button)
  void BatTatVeDuong();
  void huyDuong();

  // ---- the grids
  void SetmangDuong(int x, int y);
  void removeDuong(int x, int y);
  void XeDivao(int x, int y);
  // A cell a car may enter: on the map, a road tile (2 in `myArray`) and not taken (1).
  bool drivable(int x, int y) const;
  // The world point of the centre of cell (x, y).
  Vec2 posEndOto(int x, int y) const;

  // ---- tiles
  void addTile(ObDuong& tile);
  void removeTile(ObDuong& tile);
  ObDuong* tileAt(int x, int y) const;
  int soDuong() const { return static_cast<int>(tiles_.size()); }
  // Which of the four neighbours of (x, y) hold a road tile, as a road piece mask.
  int roadMask(int x, int y) const;

  // ---- cars
  // Asks for a car on cell (x, y); it comes at the next update if the cap allows.
  void sinhXe(int x, int y);
  // How many cars the roads present allow now.
  int xeToiDa() const;
  // A car leaves: its cell is free again and the count drops; a new one comes kRefill later.
  void xeRoiDi(OtoDi& car);
  static constexpr double kRefill = 3;

  void update(double dt) override;

 private:
  Manager& manager() const;
  void layTile(Vec2 world);
  void writeHint();
  void showCounters(bool roadMode);
  void spawnCars();
  void refill();
  TaskHandle refill_;
  void refresh(int x, int y);
  int key(int x, int y) const;
  std::unordered_map<int, ObDuong*> tiles_;
  struct Request {
    int x, y;
  };
  std::vector<Request> requests_;
  std::vector<std::string> hiddenHud_;  // the HUD's buttons put away in road mode
  int soXe_ = 0;                        // cars spawned in this run, which name them: "OtoDi" + k
};

}  // namespace farmisle
