// The guided tour's home: the numbers of its 45 steps, and the one object every feature
// asks whether the tour runs and tells when the player did what a step asked.
//
// The saved `huongdan` holds the number of the next step to show, so while step s is on
// screen (its hand shown, waiting for the player) `huongdan` reads s + 1. A handler that
// finishes what step s asks calls `complete(s)`: when step s is the one on screen, the next
// step runs and `huongdan` moves on; otherwise nothing happens. "Advance when `huongdan` is
// 38" is therefore `complete(tour::kDragRecipe)` (step 37 is on screen).
#pragma once

#include <initializer_list>

#include "platform/behaviour.h"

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

// Shortened times while the tour runs.
inline constexpr int kConstructionSeconds = 3;
inline constexpr int kProductionSeconds = 8;
inline constexpr int kAnimalSeconds = 3;
}  // namespace tour

class Tutorial : public Behaviour {
 public:
  // Adds the tour's object to a node of the play scene and registers it.
  static Tutorial* install(Node& host);
  // The game's tour object; every play scene has one.
  static Tutorial& of(Game& game);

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
};

}  // namespace farmisle
