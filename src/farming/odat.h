// A field plot: holds at most one crop, planted for the seed price by a dragged seed, grown on
// a one-second tick that saves its seconds left and the game clock (so growth goes on while the
// game is closed), shown in three pictures, and cut into the warehouse when ripe. Growth can be
// finished at once for gold or after a rewarded video (the crop timer dialog asks).
//
// The plot's view gets a crop spot "cay" at the middle of its footprint: child 0 "hieuung", the
// anchor of the planting effect, and child 1 "crop", the crop picture (with three more plants
// under it that show the same picture). A child "dropArea" is the trigger area that dragged
// seeds and the cutter meet (layer kTriggerLayer). Saved keys: `idcay`, `time`, `timethuc`
// + the plot's name, and `x`/`y` + name for the plots of the initial map.
#pragma once

#include <string>

#include "core/content/catalogues.h"
#include "core/saved_countdown.h"
#include "farming/i_hat_giong.h"
#include "platform/behaviour.h"
#include "platform/scene.h"
#include "world/map_tap.h"

namespace farmisle {

class Manager;
class Tutorial;

class Odat : public Behaviour, public IHatGiong {
 public:
  // Adds the crop spot, the drop area and Odat to a plot covering sizeX x sizeZ cells.
  // `checkCoSan` marks a plot of the initial map (it saves and restores its own position).
  static Odat* install(Node& plot, const Manager& manager, int sizeX, int sizeZ, bool checkCoSan);

  // ---- fields
  int id = 0;       // crop index of the planted crop
  int time = 0;     // seconds of growth left; 0 or less is ripe
  int timegoc = 0;  // the crop's full growth time
  double mouseTime = 0;
  Vec2 vitricu{0, 0};
  bool checkTrong = false;  // a crop is planted
  Template hieuUngTrong;    // planting effect; its first child shows the crop
  Template HieuUngTHu;      // harvest effect
  Template hieuunglon;      // ripening effect
  bool checkCoSan = false;
  int sizeX = 2, sizeZ = 2;

  Node* cay = nullptr;      // the crop spot
  Node* hieuung = nullptr;  // its effect anchor
  Node* crop = nullptr;     // the crop picture

  static constexpr int kTriggerLayer = 3;
  static constexpr float kTapDistance = 0.2f;

  // ---- operations
  void idHatGiong(int idcay) override;
  void trongCay(int idcay);
  void thuHoach();
  void dungVang();
  void OnAdsSuccess();
  void trong();
  void cayLon(double wait = 1.0);

  // Whether a crop stands on the plot (the crop picture shows a picture).
  bool coCay() const;
  bool ripe() const { return checkTrong && time <= 0; }
  bool swaying() const { return sway_; }
  const std::string& P() const;
  Vec2 cropPoint() const;  // the crop spot on the map
  Vec2 topPoint() const;   // above it, the top corner of the soil (where notices stand)

  // ---- lifecycle and input
  void start() override;
  void update(double dt) override;
  void onPointerDown(const PointerEvent& e) override {
    tap_.press(e);
    vitricu = tap_.vitricu;
    mouseTime = tap_.mouseTime;
  }
  void onPointerUp(const PointerEvent& e) override;

 private:
  void finishedEarly();
  void showPicture(const std::string& picture);
  void setSway(bool on);
  void followPicture();   // the crop's draw order from the soil's picture
  void followBuilding();  // follows the building's orders when it has them
  void ripen();
  void saveGrowth();  // writes idcay, time and timethuc + P
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  void openTimer();
  void restorePosition();
  Tutorial& tour() const;
  const DataNongSan::NongSan& record() const;

  MapTap tap_{kTapDistance};
  TaskHandle tick_;
  TaskHandle showGd1_;
  bool sway_ = false;
  bool followed_ = false;  // told of every change of the soil picture's order
  double swayT_ = 0;
};

}  // namespace farmisle
