// What a purchase's rules answer, asked whether it can be bought or told to buy it: nothing when
// it can be (or was) bought, else the refusal, with the notice its dialog shows or none where the
// refusal stays silent. A refusal changes nothing.
//
//   if (auto refused = land_rules::buyWithGold(game)) return showRefusal(game, *refused);
#pragma once

#include <optional>

#include "platform/geometry.h"
#include "ui/notices/loai_key.h"

namespace farmisle {

class Game;

struct Refusal {
  std::optional<LoaiKey> notice;  // none: refused without a word
  bool operator==(const Refusal&) const = default;
};
using Verdict = std::optional<Refusal>;

inline Verdict refuse(LoaiKey notice) { return Refusal{notice}; }
inline Verdict refuseSilently() { return Refusal{}; }
// `Accounts::spend`'s answer as a verdict.
inline Verdict paid(std::optional<LoaiKey> spent) { return spent ? refuse(*spent) : Verdict{}; }

// Shows the refusal's notice, if it has one, above the open dialogs or over a map point.
void showRefusal(Game& game, const Refusal& refusal);
void showRefusal(Game& game, const Refusal& refusal, Vec2 at);

}  // namespace farmisle
