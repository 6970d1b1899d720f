// The HUD's counters (level, experience, money, gold, population) kept in step with the
// accounts: each change the accounts tell is shown from its saved value.
#pragma once

#include <string_view>

#include "platform/behaviour.h"

namespace farmisle {

class Manager;

class HudCounters : public Behaviour {
 public:
  // Listens to Manager's accounts; the labels are Manager's HUD fields.
  static HudCounters* install(Node& gui, Manager& manager);
  // Shows the counter of a saved key (`usd`, `coin`, `sodan`, `sodanmax`, `kinhnghiem`,
  // `kinhnghiemmax`, `level`).
  void show(std::string_view key);

 private:
  Manager* m_ = nullptr;
};

}  // namespace farmisle
