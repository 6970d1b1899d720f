// The warehouse's signal: every change of a count, and of the load with it, is told with its
// item once the save holds it. Views (the warehouse's counters) listen; Stock tells. One per
// play scene, on the Manager's object; a bare scene has none and nothing is told.
#pragma once

#include "inventory/item_ref.h"
#include "platform/behaviour.h"
#include "platform/signal.h"

namespace farmisle {

class StockChanges : public Behaviour {
 public:
  static StockChanges* install(Node& node);
  Signal<ItemRef> changed;
};

}  // namespace farmisle
