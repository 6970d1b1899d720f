/*
 * Adds the signal's component to a node and registers it, which is how Stock finds it.
 */
#include "inventory/stock_changes.h"

#include "platform/game.h"

namespace farmisle {

StockChanges* StockChanges::install(Node& node) {
  auto* c = node.add<StockChanges>();
  c->registerInstance<StockChanges>(c);
  return c;
}

}  // namespace farmisle
