// A building, field plot or decoration on the map: its footprint on the grid, placing it when
// it is bought, lifting it again with a one-second press, the placement bar's confirm, cancel
// and mirror, the restore at start, its draw order, and its construction timer.
//
// Children by index (world/building_template.h builds them):
//   0 the finished building: a group at the footprint's middle whose direct children are
//     pictures (pens: the three animals under its first child);
//   1 the lift indicator: 0 the direction picture (mirrored with the building), 1 the
//     footprint, tinted red while the spot is taken;
//   2 the construction site (its first child anchors the site's panel);
//   3 an extra shown after construction by some categories (community lock, garage request).
#pragma once

#include <cstdint>
#include <string>

#include "core/building_category.h"
#include "core/grid_geometry.h"
#include "core/saved_countdown.h"
#include "platform/behaviour.h"
#include "platform/signal.h"

namespace farmisle {

class Manager;
class LiftAnimation;
class SitePanel;
class SaveStore;

class GridObject : public Behaviour {
 public:
  // The building's category, saved by its number (core/building_category.h).
  using Loai = BuildingCategory;

  // ---- fields
  GridSettings grid;  // sizeX x sizeZ is the footprint
  bool checkMove = false;
  LiftAnimation* anim = nullptr;
  int32_t time = 0;
  int32_t timegoc = 0;
  bool checkHoanThanh = false;
  int32_t check = 0;  // 0 ordinary; 1 pre-placed, re-saves its position; 2 pre-placed
  bool cosan = false;
  // Fixed to its place: the island's trading buildings (the seaport's boats need its shore)
  // are never lifted, so no move of theirs can pass for a purchase.
  bool codinh = false;
  Loai loai = Loai::nhadan;
  int32_t id = 0;
  int32_t stt = 0;
  Vec2 posOld{0, 0};
  float posOldZ = 0;
  TaskHandle move;  // the pending press-and-hold

  static constexpr double kHoldSeconds = 1.0;
  static constexpr double kDropSeconds = 0.4;
  static constexpr Color kTakenTint{184, 5, 5, 255};
  static constexpr Color kFreeTint{0, 0, 0, 150};
  // While lifted the building draws over everything else on the map.
  static constexpr int kLiftedOrder = 100000;

  // ---- lifecycle and pointer
  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  // The press became a pan: like a release, without counting as one.
  void onPointerCancel(const PointerEvent& e) override { onPointerUp(e); }
  void onDragBegin(const PointerEvent& e) override { onDrag(e); }
  void onDrag(const PointerEvent& e) override;
  bool wantsDrag() const override { return checkMove; }

  // ---- placement
  void BeginMove();
  // Put down or back: presses go to whatever is under them again.
  void letGo();
  void btnYes();
  void btnNo();
  void btnRotate();
  void checkTrung();
  void ChuyenMauDo();
  void maubt();
  void haDat();
  void setOder();
  // After every setOder: what keeps its own order from the building's picture sets it again.
  Signal<> reordered;

  // ---- construction (grid_object_construction.cpp)
  void Xay(double wait = 1.0);
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  void luuTime();
  void dungvang();
  void OnAdsReward();

  // ---- the footprint in the object's own frame
  Vec2 NodeToLocalPos(int32_t nx, int32_t nz) const { return grid.NodeToLocalPos(nx, nz); }
  Vec2 NodeToCenterLocalPos(float nx, float nz) const { return grid.NodeToCenterLocalPos(nx, nz); }
  Vec2 FindNodeInMaps(Vec2 local) const { return grid.FindNodeInMaps(local); }
  // Writes v into every cell of the footprint (cells off the map are left alone).
  void setFootprint(int32_t v);
  // Whether every cell of the footprint is free (on the map and 0).
  bool footprintFree() const;

  // ---- queries
  const std::string& name() const;
  BuildingCategory category() const { return loai; }
  bool inCatalogue() const { return loai != Loai::nhathuong; }
  // Field plots and other buildings outside the shop build nothing.
  bool buildsSite() const { return inCatalogue() && !(loai == Loai::nhadacbiet && id == 0); }
  // Whether the spot under the lifted building is taken (the red tint is on).
  bool taken() const { return taken_; }
  Color footprintTint() const { return tint_; }
  bool mirrored() const { return mirrored_; }
  // The construction panel over the site, when this building has one.
  SitePanel* site() const { return site_; }

 private:
  friend class SitePanel;
  Manager& manager() const;
  SaveStore& store() const;
  bool tutorial() const;
  void completePlacing();
  void completePlaced();
  void placingUndone();
  void show(size_t child, bool on);
  void mirrorChildren();
  void applyTint(Color c);
  void confirmNew();
  void startConstruction();
  void tick();
  void finishConstruction();
  void showFinishedExtras();
  void finishNow();
  void writeSiteLabels();
  void setSiteName();

  bool taken_ = false;
  bool mirrored_ = false;
  Color tint_ = kFreeTint;
  bool tinted_ = false;
  SitePanel* site_ = nullptr;
  bool sorted_ = false;  // the parts past child 3 stand at sortedBase_ and their own steps
  int sortedBase_ = 0;
  TaskHandle tick_;
  TaskHandle drop_;
};

}  // namespace farmisle
