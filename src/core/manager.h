// The hub of the play scene: registers itself as the single `Manager.instance`, sizes the
// grids, applies the reset rule, restores the saved world or sets up a new game, fills the
// HUD, and offers the clock, camera and economy operations every other object uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/building_category.h"
#include "core/content/content.h"
#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class SaveStore;

class Manager : public Behaviour {
public:
  // ---- creation (runs before any other object of the play scene starts)
  void awake();

  // ---- grid settings and arrays
  int sizeX = 0, sizeZ = 0;
  int cellSize = 50;
  float W_H_RATE = 0.5f;
  std::vector<int32_t> myArray;    // sizeX * sizeZ cells: 0 free, 1 taken, 2 road
  std::vector<int32_t> mangDuong;  // road cells and car reservations
  int32_t& cell(std::vector<int32_t>& grid, int nx, int nz) { return grid[static_cast<size_t>(nx) * sizeZ + nz]; }
  bool inMap(int nx, int nz) const { return nx >= 0 && nz >= 0 && nx < sizeX && nz < sizeZ; }

  // ---- the HUD
  Node* GUI = nullptr;
  Node* txtLevel = nullptr;
  Node* txtExp = nullptr;
  Node* txtCoin = nullptr;
  Node* txtMoney = nullptr;
  Node* txtPeople = nullptr;
  Node* imgFill = nullptr;
  // Writes every HUD counter from the saved values.
  void fillHud();

  // ---- catalogues
  const Content& content() const { return *content_; }

  // ---- the clock
  // Seconds within the current year, offset by one day: day-of-year x 86400 + h x 3600 + m x 60 + s.
  int32_t TimeThuc() const;
  // Seconds passed since a saved `TimeThuc` reading (New Year and a clock set back handled).
  int32_t elapsedSince(int32_t savedClock) const;

  // ---- the camera
  void LockCam();
  void UnlockCam();
  void MoveCam(Vec2 pos);

  // ---- small effects
  // A short-lived ingredient icon under parent, mirrored on every other call.
  void SinhIconNlieu(const std::string& spr, Node* parent);
  Template iconSxNM;
  int i = 1;
  bool checkiconKho = false;
  TaskHandle iconKhoPulse;
  void delay();

  // ---- the tutorial
  // Advances the guided tour: stores the next step while it runs.
  void ClickNhanVatHuongDan();
  bool checkVeDuong = false, checkHuyDuong = false;

  // ---- grid geometry
  Vec2 NodeToLocalPos(int nx, int nz) const;
  Vec2 NodeToCenterLocalPos(float nx, float nz) const;
  Vec2 cellCentreWorld(int nx, int nz) const;

  // ---- restore
  // Builds the template of a building of a category and catalogue id.
  std::function<Template(BuildingCategory, int)> buildingTemplate;
  Template obDuong;  // road tile
  // Spawns the building of a category and catalogue id at a world position under a name.
  Node* spawnBuilding(BuildingCategory category, int id, const std::string& name, Vec2 pos);

private:
  void firstRun();
  void LuuGame();
  void restoreCategory(BuildingCategory category, size_t count, int firstJ0);
  SaveStore& store() const;
  const Content* content_ = nullptr;
};

}  // namespace farmisle
