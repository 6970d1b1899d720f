// The guided tour's home: the numbers of its 45 steps, and the one object every feature
// asks whether the tour runs and tells when the player did what a step asked.
//
// The saved `huongdan` holds the number of the next step to show, so while step s is on
// screen (its hand shown, waiting for the player) `huongdan` reads s + 1. A handler that
// finishes what step s asks calls `complete(s)`: when step s is the one on screen, the next
// step runs and `huongdan` moves on; otherwise nothing happens. "Advance when `huongdan` is
// 38" is therefore `complete(tour::kDragRecipe)` (step 37 is on screen).
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;

namespace tour {
// Each step named after what its hand shows (or what it waits for).
inline constexpr int kOpenShop = 1;         // hand on the shop button
inline constexpr int kSpecialTab = 2;       // the special-buildings tab
inline constexpr int kSpecialRow = 3;       // the field plot's row
inline constexpr int kDragPlot = 4;         // drag the bought plot to a free spot
inline constexpr int kConfirmPlot = 5;      // confirm its placement
inline constexpr int kTapPlot = 6;          // tap the plot: the seed bar opens
inline constexpr int kPlantSeed = 7;        // drag a seed onto it
inline constexpr int kTapGrowing = 8;       // tap the growing plot: the crop timer opens
inline constexpr int kFinishCrop = 9;       // finish the crop at once
inline constexpr int kHarvest = 10;         // harvest it
inline constexpr int kGuideStorage = 11;    // the first guide speaks of the storage
inline constexpr int kTapWarehouse = 12;    // tap the warehouse
inline constexpr int kGuideCapacity = 13;   // the second guide speaks of its capacity
inline constexpr int kUpgradeButton = 14;   // open the upgrade panel
inline constexpr int kUpgradeConfirm = 15;  // upgrade
inline constexpr int kShopForHouse = 16;    // the shop button again
inline constexpr int kHouseTab = 17;
inline constexpr int kHouseRow = 18;
inline constexpr int kDragHouse = 19;
inline constexpr int kConfirmHouse = 20;
inline constexpr int kShopForCommunity = 21;
inline constexpr int kCommunityTab = 22;
inline constexpr int kCommunityRow = 23;
inline constexpr int kDragCommunity = 24;
inline constexpr int kConfirmCommunity = 25;
inline constexpr int kShopForFactory = 26;
inline constexpr int kFactoryTab = 27;
inline constexpr int kFactoryRow = 28;  // the feed mill's row
inline constexpr int kDragFactory = 29;
inline constexpr int kConfirmFactory = 30;
inline constexpr int kShopForPen = 31;
inline constexpr int kPenTab = 32;
inline constexpr int kPenRow = 33;  // the second commercial row
inline constexpr int kDragPen = 34;
inline constexpr int kConfirmPen = 35;
inline constexpr int kTapFactory = 36;      // tap the feed mill: its dialog opens
inline constexpr int kDragRecipe = 37;      // drag a product onto the drop zone
inline constexpr int kProducing = 38;       // waits for the product
inline constexpr int kCollectProduct = 39;  // collect it
inline constexpr int kTapPen = 40;          // tap the pen: its dialog opens
inline constexpr int kFeedAnimal = 41;      // drag the feed onto an animal
inline constexpr int kGrowing = 42;         // waits for the animal to grow
inline constexpr int kCollectAnimal = 43;   // collect its product
inline constexpr int kGuideDone = 44;       // the first guide says the tour is over
inline constexpr int kEnd = 45;             // the guide leaves, the daily gift opens
inline constexpr int kFirst = kOpenShop, kLast = kEnd;

// The steps whose hand is on the shop button, and so on: the families the hooks share.
inline constexpr std::initializer_list<int> kShopButtonSteps = {kOpenShop, kShopForHouse, kShopForCommunity,
                                                                kShopForFactory, kShopForPen};
inline constexpr std::initializer_list<int> kDragBuildingSteps = {kDragPlot, kDragHouse, kDragCommunity, kDragFactory,
                                                                  kDragPen};
inline constexpr std::initializer_list<int> kConfirmSteps = {kConfirmPlot, kConfirmHouse, kConfirmCommunity,
                                                             kConfirmFactory, kConfirmPen};

// The map objects a part of the tour is about: the tour buys one of each, but the player may
// use another of the kind (drop the seed on a plot of the island), and the later steps of
// that part follow the one used.
enum class Role { Plot, Factory, Pen };

// Shortened times while the tour runs.
inline constexpr int kConstructionSeconds = 3;
inline constexpr int kProductionSeconds = 8;
inline constexpr int kAnimalSeconds = 3;
}  // namespace tour

// One row of the tour's table: what the step does before its hand (take the dimmer or the
// hand away, send a guide off, close a dialog, move the camera), how long it waits, the hand
// it shows on which target, whether everything else goes under the dimmer (and so is blocked)
// and after how long, what the guide says, and what the player does that completes it.
struct TourStep {
  enum class Hand {
    None,        // nothing to press: the step waits for a timer
    Ui,          // the pointing hand and its press ring on an interface control
    Map,         // the pointing hand on a map object
    Drag,        // the drag hand on a bought building: drag it to a free spot
    DialogDrag,  // the drag hand in a dialog, from the target to `dragTo`
    Guide1,      // the first guide speaks; tapping it completes the step
    Guide2,      // the second guide
    End,         // the tour ends and the daily gift opens
  };
  enum Before { kUndim = 1, kNoHand = 2, kGuide1Leaves = 4, kGuide2Leaves = 8 };
  static constexpr double kNoDim = -1;

  int step;
  int before;            // Before flags
  const char* closes;    // a dialog the tour closes first
  const char* camera;    // where the camera goes
  bool cameraAfterWait;  // after the wait rather than before it
  double wait;           // seconds before the hand shows
  Hand hand;
  const char* target;  // "@" the part's map object; "" named by its feature
  const char* dragTo;  // where a dialog drag ends (same rules)
  double dim;          // seconds after the hand the dimmer comes; kNoDim for none
  const char* vn;      // what the guide says
  const char* en;
  const char* completedBy;  // what the player does (the handler that completes it)
};

// A dialog the tour opens or closes by itself (the warehouse after its upgrade, the feed mill
// after its product, the pen after its animal, the daily gift at the end), found by its scene
// name: its behaviour implements this.
class TourDialog {
 public:
  virtual ~TourDialog() = default;
  virtual void tourOpen() {}
  virtual void tourClose() {}
};

class Tutorial : public Behaviour {
 public:
  // Adds the tour's object to a node of the play scene and registers it.
  static Tutorial* install(Node& host);
  // The game's tour object; every play scene has one.
  static Tutorial& of(Game& game);

  // ---- where the tour is
  // Whether the tour runs (`huongdan` exists).
  bool running() const;
  // The step on screen, 0 when the tour does not run.
  int step() const;
  // Whether step s (or one of the steps) is the one on screen.
  bool at(int s) const;
  bool at(std::initializer_list<int> steps) const;
  // The player did what step s asks: when it is on screen, the next step runs. True when the
  // tour advanced.
  bool complete(int s);
  bool complete(std::initializer_list<int> steps);
  // The player undid what step s - 1 asked while step s is on screen (moved the bought
  // building onto a taken spot while the confirmation showed): step s - 1 shows again, so the
  // hand shows the way on rather than a button that is off. True when the tour went back.
  bool undone(int s);
  bool undone(std::initializer_list<int> steps);

  // ---- what the features tell the tour
  // What step s waits for may happen before its hand shows (the crop ripens while the player
  // reads the screen, the product is made, the animal has eaten): `done` says whether it has,
  // given the object the step is about, and the step then completes at once (looked at every
  // frame), so no order or pace of the player's leaves the tour waiting for what is past.
  void whenDone(int s, std::function<bool(const std::string& subject)> done);
  // Names a step's target (and where its drag ends) when the table leaves it to the feature:
  // the first seed of the bar, the feed mill's first product, the open pen's first animal.
  void names(int s, std::function<std::string()> target, std::function<std::string()> dragTo = {});
  // Where the drag of a bought building ends on the map (a free spot in open view), found by the
  // feature that places buildings; without it, or without room, the hand only presses.
  void dropsAt(std::function<std::optional<Vec2>(const std::string& building)> spot);
  // The player used `name` for a part of the tour (tapped this plot, planted on it).
  void uses(tour::Role role, const std::string& name);
  // The object used for a part, or the one the tour bought while none was used.
  const std::string& used(tour::Role role) const;

  // ---- the step machine (tutorial_steps.cpp)
  // Runs step s up to its first wait; what follows a wait runs only if the tour has not moved
  // on meanwhile. A step outside 1 to 45 does nothing.
  void huongdanENG(int s);
  // The table's row for step s (nullptr outside 1 to 45), and its target as it resolves now.
  static const TourStep* stepOf(int s);
  std::string targetOf(int s) const;

  // ---- the marks
  // The hand on an interface element (with the press effect), on a map object, the drag hand
  // on a map object and the drag hand in a dialog (toward `dragTo`; "petFood" for the feed
  // mill's dialog, "normal" otherwise). Each removes the hand and press effect before.
  void SinhBanTayCanvas(const std::string& target);
  void SinhBanTay(const std::string& target);
  void SinhBanTayKeo(const std::string& target);
  void SinhBanTayKeoHG(const std::string& target, const std::string& name, const std::string& dragTo);
  // Removes the hand and the press effect.
  void removeHand();
  // The dimmer over everything but `obChon`, which alone takes presses; and back.
  void HienTrenNenden();
  void removeCoponent();
  // Puts the first or second guide on screen saying vn or en (by the device language), and
  // sends it away again.
  void noichuyen(const char* vn, const char* en);
  void noichuyen2(const char* vn, const char* en);
  void DelayNV1();
  void DelayNV2();
  // A guide was tapped (0 the first, 1 the second). During the tour it advances only at the
  // step that showed it; otherwise it ends an announcement.
  void guideTapped(int guide);
  void update(double dt) override;
  // A drag the player is shown by another hand than the tour's (the seed bar's cutter hand).
  void showsDrag(const std::string& from, const std::string& to);

  // What the hand asks for now, for the automation driver and tests.
  struct Hint {
    enum class Kind { None, Tap, Drag, Guide } kind = Kind::None;
    std::string target;  // what to tap, drag or the guide
    std::string dragTo;  // where a drag ends; empty for a building (the hand's stroke shows its spot)
  };
  Hint hint() const;

  std::string obChon;         // path of the current target
  Node* nenden = nullptr;     // the dimmer
  Node* obBanTay = nullptr;   // the hand now shown
  Node* obHieuung = nullptr;  // the press effect now shown
  static constexpr int kDimmerOrder = 150, kLiftOrder = 199;
  // Where the camera goes at steps 16 and 26.
  static constexpr const char* kPosHD1 = "PosHD1";
  static constexpr const char* kPosHD2 = "PosHD2";

 private:
  // Runs fn after `seconds` if the tour still waits at step s (`huongdan` = s + 1).
  void later(int s, double seconds, std::function<void()> fn);
  void showStep(int s);
  void repairView(const std::string& target);
  std::string resolve(int s, const char* path, bool dragEnd) const;
  void spawnHand(int kind, const std::string& target, const std::string& dragTo, const std::string& animation,
                 bool ring);
  void moveCamTo(const std::string& name);
  void tourDialog(const char* name, bool open);
  Node* guide(int g) const;
  int storedStep() const;
  // The role of the map object step s is about, if any.
  static std::optional<tour::Role> roleOf(int s);
  int guideStep_[2] = {0, 0};
  double hiddenFor_ = 0;  // how long the hand has been out of sight
  static constexpr double kRepairAfter = 0.6;
  std::map<int, std::function<bool(const std::string&)>> done_;
  std::map<tour::Role, std::string> used_;
  struct Named {
    std::function<std::string()> target, dragTo;
  };
  std::map<int, Named> named_;  // the step that showed each guide, 0 when it is not the tour's
  std::function<std::optional<Vec2>(const std::string&)> dropAt_;
  Hint pendingDrag_;
};

}  // namespace farmisle
