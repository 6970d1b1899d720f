// A community house (`NhaCongDong`): built, it raised the population ceiling by its catalogue
// `sodan`; unlocking it raises it again by `slDanMax`. The unlock asks one unit each of one to
// three distinct tools drawn once from the house's `mangId` when it first starts (saved, so a
// restart asks the same). While built and locked it shows its lock (`IconLockCongDong`, the
// "khoa" picture of the building's extra part); a tap on the house or the lock opens
// DialogNhaCongDong. Unlocked, it takes no more taps.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

struct BuildingLayout;

class NhaCongDong : public Behaviour {
 public:
  // ---- fields
  std::vector<int> mangId;  // tools the unlock may ask for
  std::vector<int> idchon;  // chosen while drawing
  int idvp = 0;
  int slDanMax = 0;
  int idnha = 0;

  static constexpr int kToiDa = 3;

  // Gives a community building its behaviour and makes its lock tappable.
  static NhaCongDong* install(Node& house, const BuildingLayout& layout);

  // ---- lifecycle and pointer
  void start() override;
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

  // ---- operations
  // Opens the unlock dialog when the house is built and still locked (not during the tour).
  void OpenDialog();
  void MoKhoaNha();
  // Shows the lock when the house is built and still locked.
  void showLock();
  bool built() const;
  bool unlocked() const;

 private:
  void drawRequirement();
  MapTap tap_;
};

}  // namespace farmisle
