// The warehouse icon's attention wobble while goods fly into it. It runs while `check` is
// false and settles back to rest once `check` is set (three seconds after the last goods
// fly-in started, `Manager.delay`).
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class IconKhoAnimation : public Behaviour {
 public:
  bool check = true;  // true: at rest (or settling)

  // Plays the wobble from its start.
  void play();
  bool moving() const { return !check || settling_; }
  void update(double dt) override;

 private:
  double t_ = 0;
  bool settling_ = false;
};

}  // namespace farmisle
