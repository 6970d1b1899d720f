// A catalogue's texts come in both languages (`ten` and `name`, `mota` and `detail`, …); these
// pick the player's, the way every feature shows a record's name.
#pragma once

#include "platform/game.h"
#include "platform/vietnamese.h"

namespace farmisle {

// The Vietnamese text on a Vietnamese device, else the English one.
template <class Text>
const Text& localText(Game& game, const Text& vi, const Text& en) {
  return isVietnamese(game.device()) ? vi : en;
}

// A record's name: its `ten` or its `name`.
template <class Record>
const auto& localName(Game& game, const Record& r) {
  return localText(game, r.ten, r.name);
}

}  // namespace farmisle
