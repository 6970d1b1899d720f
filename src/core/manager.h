// The hub of the play scene: registers itself as the single `Manager.instance`, sizes the
// grids, applies the reset rule, restores the saved world or sets up a new game, fills the
// HUD, and offers the clock, camera and economy operations every other object uses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accounts.h"
#include "core/building_category.h"
#include "core/content/content.h"
#include "core/island_grid.h"
#include "core/level_up.h"
#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class SaveStore;

class Manager : public Behaviour {
  // The map's grid (core/island_grid); the fields and operations below forward to it.
  IslandGrid grid_;

 public:
  // ---- creation (runs before any other object of the play scene starts)
  void awake();

  // ---- grid settings and arrays
  int& sizeX = grid_.sizeX;
  int& sizeZ = grid_.sizeZ;
  int& cellSize = grid_.cellSize;
  float& W_H_RATE = grid_.W_H_RATE;
  std::vector<int32_t>& myArray = grid_.myArray;      // sizeX * sizeZ cells: 0 free, 1 taken, 2 road
  std::vector<int32_t>& mangDuong = grid_.mangDuong;  // road cells and car reservations
  int32_t& cell(std::vector<int32_t>& grid, int nx, int nz) { return grid_.cell(grid, nx, nz); }
  bool inMap(int nx, int nz) const { return grid_.inMap(nx, nz); }
  bool isRoad(int nx, int nz) const { return grid_.isRoad(nx, nz); }
  void markRoad(int nx, int nz) { grid_.markRoad(nx, nz); }
  void clearRoad(int nx, int nz) { grid_.clearRoad(nx, nz); }

  // ---- the HUD
  Node* GUI = nullptr;
  Node* txtLevel = nullptr;
  Node* txtExp = nullptr;
  Node* txtCoin = nullptr;
  Node* txtMoney = nullptr;
  Node* txtPeople = nullptr;
  Node* imgFill = nullptr;
  // Tells every HUD counter to show its saved value.
  void fillHud();

  // ---- catalogues
  const Content& content() const { return *content_; }

  // ---- the clock
  // Seconds within the current year, offset by one day: day-of-year x 86400 + h x 3600 + m x 60 + s.
  int32_t TimeThuc() const;
  // Seconds passed since a saved `TimeThuc` reading, dated by when the save was last
  // written (`thoidiemluu`): long absences, New Year and a clock set back all count right.
  int32_t elapsedSince(int32_t savedClock) const;
  // Keeps `thoidiemluu` at the current second, so it is never older than a reading saved with
  // it, and follows the clock back when it is set back.
  void update(double dt) override;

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

  // ---- economy and progression (core/accounts)
  // Money, gold, experience and population change only here; each call updates the save and
  // tells `accounts().changed`. A purchase pays through `accounts().spend`; spending more
  // than the balance otherwise is a caller's fault (caught by an assertion in debug builds).
  Accounts& accounts() { return accounts_; }
  void TangUsd(int32_t i);
  void TangCoin(int32_t i);
  // Experience; reaching the need gains one level (the surplus carries over) and opens the
  // level-up dialog. At most one level per call.
  void TangKinhNghiem(int32_t i);
  void tangDan(int32_t i);
  void tangDanMax(int32_t i);
  // Every house re-checks whether the stock fills its order (OrderWatcher::check).
  void checkDonHang();
  // How much the experience need grows on reaching `level`.
  static int32_t kinhnghiemStep(int level);
  // Completes the current level at once and adds 100 gold and 10000 money (development panel).
  void tangcap();
  bool CheckNgonNgu() const;

  // The level-up dialog (its rule in core/level_up): `contentLv` is a scrolling row whose first
  // child is the hidden row template `itemLv` (a frame whose first child is the picture).
  Node* dialogLenLV = nullptr;
  Node* txtLv = nullptr;
  Node* contentLv = nullptr;
  Node* itemLv = nullptr;
  void hienDialogLenLevel();
  // Closes the dialog: the interstitial from level 5 on, the announcement of a new trading
  // building at levels 4, 7, 8 and 10, and the reward of 10 gold and 200 money by fly-in.
  void DongLenlv();

  // The guide characters (GuideCharacter) and their speech texts.
  Node* NhanVattalk = nullptr;
  Node* txtTalk = nullptr;
  Node* NhanVattalk2 = nullptr;
  Node* txtTalk2 = nullptr;
  // The guide tapped after an announcement: it leaves, and fireworks go off over the building.
  void ClickNhanVatThongBao();

  // Effects: fireworks for 2 seconds at a map point; sparkles over a map point.
  Template phaoHoa;
  Template hieuUng2;
  Template HieuUng;
  void BanPhaoHoa(Vec2 pos);
  void hieuungThuHoachCanvas(Vec2 pos);
  void hieuUngtrencanvas(Vec2 pos);

  // Fly-ins from a map point to the HUD; experience, money and gold are paid on landing.
  Template iconFly;
  void iconFlyExp(Vec2 pos, int32_t i);
  // With `credit` false the amount was paid already (a bought pack): the flight only shows it.
  void iconFlyUsd(Vec2 pos, int32_t i, bool credit = true);
  void iconFlyCoin(Vec2 pos, int32_t i, bool credit = true);
  void iconFlySanPham(Vec2 pos, int32_t i, const std::string& icon);
  // Keeps the warehouse icon moving until 3 seconds after the last goods fly-in started.
  void iconkho();

  // ---- rewards in flight
  // Pays at once what is still on its way, so closing never loses it: every fly-in in the air
  // lands now (exactly once), and every level-up whose dialog is open or waiting is paid (its
  // fly-ins still show when the dialog closes, without paying again). Runs when the play
  // scene is torn down and when the game goes to the background.
  void payRewardsInFlight();
  void onDestroy() override;
  // What a claim pays through a fly-in is saved as owed in the claim's own frame and paid
  // (the owed amount lowered with it) when the icon lands, so a game killed in between pays it
  // at its next start, and never twice. Kinds are FlyInService's (experience, money, gold).
  void owe(int kind, int32_t amount);
  void payFlown(int kind, int32_t amount);
  // The level-up reward, owed since the level was reached, flies and is paid on landing.
  void flyLevelReward(Vec2 pos, int32_t coin, int32_t usd);

 private:
  void spawnFly(int kind, Vec2 pos, int32_t amount, const std::string& icon, bool credit = true);
  void payOwedFromLastRun();
  LevelUp levelUp_{*this};
  Accounts accounts_{*this, levelUp_};

 public:
  // ---- grid geometry (core/island_grid)
  // Corner and centre of a cell in the grid's local frame (node (0, 0)'s corner is the origin).
  Vec2 NodeToLocalPos(int nx, int nz) const { return grid_.NodeToLocalPos(nx, nz); }
  Vec2 NodeToCenterLocalPos(float nx, float nz) const { return grid_.NodeToCenterLocalPos(nx, nz); }
  Vec2 cellCentreWorld(int nx, int nz) const { return grid_.cellCentreWorld(node(), nx, nz); }
  Vec2 cellCornerWorld(int nx, int nz) const { return grid_.cellCornerWorld(node(), nx, nz); }
  // The cell holding a world point, as two floats holding whole numbers; it may lie off the map.
  Vec2 FindNodeInMaps(Vec2 target) const {
    Cell c = cellAt(target);
    return {static_cast<float>(c.nx), static_cast<float>(c.nz)};
  }
  Cell cellAt(Vec2 target) const { return grid_.cellAt(node(), target); }
  // A world point snapped to its cell's corner: at the depth of an object being dragged
  // (posNew, z = -4) or on the ground (posStart; the caller sets z = 0).
  struct Point3 {
    float x = 0, y = 0, z = 0;
    Vec2 xy() const { return {x, y}; }
  };
  static constexpr float kDragDepth = -4;
  Point3 posNew(Vec2 pos) const {
    Vec2 p = posStart(pos);
    return {p.x, p.y, kDragDepth};
  }
  Vec2 posStart(Vec2 pos) const {
    Cell c = cellAt(pos);
    return cellCornerWorld(c.nx, c.nz);
  }
  // Marks or frees the cell holding pos. Cells off the map are never written.
  void SetArray(Vec2 pos) { grid_.set(node(), pos, 1); }
  void RemoveArray(Vec2 pos) { grid_.set(node(), pos, 0); }
  // The value of the cell holding pos; a cell off the map reads as taken (1).
  int32_t valueAt(Vec2 pos) const { return grid_.valueAt(node(), pos); }
  // Whether zones and land parcels have applied their cells (world/scene_cells.h).
  bool sceneCellsApplied = false;

  // ---- restore
  // Builds the template of a building of a category and catalogue id.
  std::function<Template(BuildingCategory, int)> buildingTemplate;
  // Brings what the save holds within what the content allows, after its shape is brought up
  // to date and before anything reads it (set by the composition, which knows every limit).
  std::function<void(SaveStore&)> clampSave;
  Template obDuong;  // road tile
  // Spawns the building of a category and catalogue id at a world position under a name.
  Node* spawnBuilding(BuildingCategory category, int id, const std::string& name, Vec2 pos);

 private:
  void firstRun();
  void LuuGame();
  void restoreCategory(BuildingCategory category, size_t count, int firstJ0);
  SaveStore& store() const;
  const Content* content_ = nullptr;
  std::optional<int64_t> stampOfTheSave() const;  // `thoidiemluu`, when it holds a number
  int64_t stamped_ = 0;                           // the second last written to `thoidiemluu`
};

}  // namespace farmisle
