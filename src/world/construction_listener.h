// What a building's behaviours hear when its construction ends (GridObject). A behaviour of a
// house implements `batdau` (its orders begin); the garage's implements `rdYeuCau` (it draws
// its first request). A house whose construction ended while the game was closed hears
// `batdau` as it is restored, and may hear it again from its own start: a repeat does nothing.
// Other buildings restored after their construction ended read `hoanthanhxay` + name.
#pragma once

namespace farmisle {

class ConstructionListener {
 public:
  virtual ~ConstructionListener() = default;
  virtual void batdau() {}
  virtual void rdYeuCau() {}
};

}  // namespace farmisle
