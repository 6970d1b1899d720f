// The accounts of money, gold, experience, level and population, Manager's piece for them.
// Each change writes the save and then tells `changed` which key it wrote (the HUD's counters
// listen); sums saturate at the ends of int32, so an edited save never wraps. A purchase pays
// through `spend`, which checks the balance and pays or refuses in one step; spending more
// than the balance otherwise is a caller's fault (an assertion in debug builds).
// Manager's `TangUsd`, `TangCoin`, `TangKinhNghiem`, `tangDan`, `tangDanMax`,
// `kinhnghiemStep` and `tangcap` forward here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/signal.h"
#include "ui/notices/loai_key.h"

namespace farmisle {

class LevelUp;
class Manager;

enum class Currency { Usd, Coin };

class Accounts {
 public:
  Accounts(Manager& manager, LevelUp& levelUp) : m_(manager), levelUp_(levelUp) {}

  // Pays `amount` (not below 0) when the balance covers it: nothing when done, else the
  // refusal (`khongdutien`, `khongduvang`) for the caller to show or keep silent, and nothing
  // changes.
  std::optional<LoaiKey> spend(Currency currency, int32_t amount);
  // The saved key just written: `usd`, `coin`, `sodan`, `sodanmax`, `kinhnghiem`, `level`.
  Signal<std::string_view> changed;

  void TangUsd(int32_t i);
  void TangCoin(int32_t i);
  // Experience; reaching the need gains one level (the surplus carries over), shows its
  // dialog and opens the buildings waiting for it. At most one level per call.
  void TangKinhNghiem(int32_t i);
  void tangDan(int32_t i);
  void tangDanMax(int32_t i);
  // How much the experience need grows on reaching `level`.
  static int32_t kinhnghiemStep(int level);
  // Completes the current level at once and adds 100 gold and 10000 money (development panel).
  void tangcap();

 private:
  Manager& m_;
  LevelUp& levelUp_;
};

}  // namespace farmisle
