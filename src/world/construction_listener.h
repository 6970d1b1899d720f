// What a building's behaviours hear when its construction ends (GridObject). A behaviour of a
// house implements `batdau` (its orders begin); the garage's implements `rdYeuCau` (it draws
// its first request). Buildings restored after their construction ended while the game was
// closed hear nothing: they read `hoanthanhxay` + name when they start.
#pragma once

namespace farmisle {

class ConstructionListener {
 public:
  virtual ~ConstructionListener() = default;
  virtual void batdau() {}
  virtual void rdYeuCau() {}
};

}  // namespace farmisle
