// The rules across records that the game relies on: every index points into its catalogue,
// the fixed tool roles, the tour's shop rows and its affordable chain, unlocks early enough for
// orders, the truck and the garage, prices that no buy-and-resell loop turns into money,
// footprints, and an island whose objects fit, whose names never share saved keys and whose
// land parcels open up from the start area.
#pragma once

#include <string>

#include "core/content/content.h"

namespace farmisle {

class ContentValidator {
 public:
  explicit ContentValidator(const Content& content) : c_(content) {}

  // Throws ContentError on the first broken rule.
  void run() const;

 private:
  void checkCrops() const;
  void checkTools() const;
  void checkSeaGoods() const;
  void checkProducts() const;
  void checkNoFreeLunch() const;
  void checkItemNames() const;
  void checkFactories() const;
  void checkAnimals() const;
  void checkBuildings() const;
  void checkShopRows() const;
  void checkAvailability() const;
  void checkTutorial() const;
  void checkLevelUnlocks() const;
  void checkIsland() const;
  void checkIslandNames() const;
  void checkParcels() const;

  // The earliest level at which the player can first hold an item (a large value if never).
  int buildLevel(int commercialId) const;

  const Content& c_;
};

}  // namespace farmisle
