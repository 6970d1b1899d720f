// The accounts of money, gold, experience, level and population, Manager's piece for them.
// Each change writes the save and its HUD counter (Manager's labels) together; sums saturate
// at the ends of int32, so an edited save never wraps. Spenders check the balance first:
// spending more than the balance is a caller's fault (an assertion in debug builds).
// Manager's `TangUsd`, `TangCoin`, `TangKinhNghiem`, `tangDan`, `tangDanMax`,
// `kinhnghiemStep` and `tangcap` forward here.
#pragma once

#include <cstdint>

namespace farmisle {

class LevelUp;
class Manager;

class Accounts {
 public:
  Accounts(Manager& manager, LevelUp& levelUp) : m_(manager), levelUp_(levelUp) {}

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
